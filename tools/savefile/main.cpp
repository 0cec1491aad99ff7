// savefile: prints a saved record as JSON, and writes records from member=value assignments.
//
//     savefile dump FILE
//     savefile write player|device OUT [--library NAME] [member=value ...]

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveFileNames.h"
#include "platform/storage/DurableFile.h"

namespace {

// Keeps members in stream order and prints floats in their shortest form that reads back to the
// same 32-bit value.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// Dump also returns this when the file cannot be read, not just when its contents are rejected.
constexpr int kParseError = 1;
constexpr int kUsageError = 2;

// JSON has no infinities or NaN; they are written as the texts a write accepts back.
Json FloatJson(float value) {
    if (std::isnan(value)) return "nan";
    // NaN has already returned, so the comparison with zero only has to tell the two infinities
    // apart.
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

// Works for both record types through their kMembers table, whose entries pair a name with a
// variant of member pointers. The table's order becomes the order of the JSON members.
template <class Record>
Json RecordJson(const Record& record, const std::string& library) {
    Json members = Json::object();
    for (const auto& member : Record::kMembers) {
        const std::string name(member.name);
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                // The branches must be chosen at compile time: the visitor is instantiated for
                // each pointer type, and a loop over the elements would not compile for a plain
                // number or flag.
                if constexpr (std::is_same_v<Field, ColourValues Record::*>) {
                    Json colour = Json::array();
                    for (float element : record.*field) colour.push_back(FloatJson(element));
                    members[name] = colour;
                } else if constexpr (std::is_same_v<Field, float Record::*>) {
                    members[name] = FloatJson(record.*field);
                } else {
                    // Flags and whole numbers land here and map straight to JSON, with no special
                    // values to translate.
                    members[name] = record.*field;
                }
            },
            member.field);
    }
    Json json = Json::object();
    json["class"] = std::string(Record::kClassName);
    json["library"] = library;
    json["members"] = members;
    return json;
}

// The record's class is not known beforehand, so the bytes are first read as a player. Only when
// the reader reports another class are they read again as device settings. A damaged player stream
// therefore keeps its own error message and is not retried.
int Dump(const std::string& file) {
    const auto bytes = eng::DurableFile::Read(file, SaveFileNames::kMaxFileBytes);
    if (!bytes) return kParseError;  // the reason is logged

    std::optional<Json> json;
    std::string error;
    const auto player = NrbfReader::Read<PlayerStoredData>(*bytes);
    if (player.record) {
        json = RecordJson(*player.record, player.libraryName);
    } else if (player.otherClass) {
        const auto device = NrbfReader::Read<DeviceStoredSettings>(*bytes);
        if (device.record)
            json = RecordJson(*device.record, device.libraryName);
        else if (device.otherClass)
            error = "the stream holds neither a PlayerStoredData nor a DeviceStoredSettings";
        else
            error = device.error;
    } else {
        error = player.error;
    }
    // Each path above fills either json or error, so an empty json means there is a message to
    // print.
    if (!json) {
        std::fprintf(stderr, "savefile: %s: %s\n", file.c_str(), error.c_str());
        return kParseError;
    }
    // An indent of -1 keeps the output on one line. The replace handler matters because the
    // library name comes from the file: bytes that are not valid UTF-8 become replacement
    // characters, where the default handler would throw.
    std::cout << json->dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}

// Succeeds only if the whole text is a number: "1.5x" parses 1.5 but stops at the x, so it is
// refused. Empty text, a leading space and a leading plus sign are refused too, and the result
// does not depend on the locale.
bool ParseFloat(std::string_view text, float& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// "3.5" stops at the point and is refused, not truncated to 3. "3000000000" does not fit 32 bits
// and comes back as an out-of-range error.
bool ParseInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The match is exact, so "True" or "yes" is refused and value stays as it was.
bool ParseFlag(std::string_view text, bool& value) {
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

// Four floats separated by commas: red, green, blue, alpha.
bool ParseColour(std::string_view text, ColourValues& colour) {
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const auto comma = text.find(',');
        const bool last = i + 1 == colour.size();
        // A comma must follow every element but the last. With "0.1,0.2,0.3" the third element has
        // no comma and fails; with five numbers the fourth still has one and fails.
        if (last != (comma == std::string_view::npos)) return false;
        // For the last element comma is npos, so substr takes all the remaining text. A failure
        // part-way leaves the earlier elements already stored; WriteRecord then gives up the whole
        // record.
        if (!ParseFloat(text.substr(0, comma), colour[i])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    return true;
}

// Sets one member from "name=value"; on failure says why on standard error.
template <class Record>
bool Assign(Record& record, std::string_view assignment) {
    // The split is at the first equals sign, and any later one belongs to the value.
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        // A string_view need not end in a zero byte, so the length is passed explicitly with %.*s.
        std::fprintf(stderr, "savefile: expected member=value, got \"%.*s\"\n",
                     static_cast<int>(assignment.size()), assignment.data());
        return false;
    }
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    for (const auto& member : Record::kMembers) {
        if (member.name != name) continue;
        // The type of the member pointer picks the parser, so the text "1" becomes true for a
        // flag, 1 for a whole number and 1.0 for a float.
        const bool ok = std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, bool Record::*>)
                    return ParseFlag(value, record.*field);
                else if constexpr (std::is_same_v<Field, std::int32_t Record::*>)
                    return ParseInt(value, record.*field);
                else if constexpr (std::is_same_v<Field, float Record::*>)
                    return ParseFloat(value, record.*field);
                else
                    return ParseColour(value, record.*field);
            },
            member.field);
        if (!ok)
            std::fprintf(stderr, "savefile: bad value for %.*s: \"%.*s\"\n",
                         static_cast<int>(name.size()), name.data(), static_cast<int>(value.size()),
                         value.data());
        // The name has matched, so the search ends here whether or not the value was good. Only an
        // unknown name reaches the message after the loop.
        return ok;
    }
    std::fprintf(stderr, "savefile: %s has no member \"%.*s\"\n",
                 std::string(Record::kClassName).c_str(), static_cast<int>(name.size()),
                 name.data());
    return false;
}

// The output file is not touched until the library name and every assignment have been accepted,
// so a mistyped argument leaves an existing file as it was.
template <class Record>
int WriteRecord(const std::string& out, const std::string& library,
                const std::vector<std::string>& assignments) {
    NrbfWriter writer;
    if (!writer.SetLibraryName(library)) {
        std::fprintf(stderr, "savefile: the library name is longer than a reader accepts\n");
        return kUsageError;
    }
    Record record;
    // Assignments apply in the order given, so when a member is named twice the last value wins.
    for (const auto& assignment : assignments)
        if (!Assign(record, assignment)) return kUsageError;
    const auto bytes = writer.Write(record);
    return eng::DurableFile::Write(out, bytes) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Inspects and writes the game's saved records."};
    // Exactly one subcommand must be given; with none, parsing fails and ends as a usage error.
    app.require_subcommand(1);

    std::string file;
    auto* dump = app.add_subcommand("dump", "Print a saved record as one line of JSON");
    dump->add_option("FILE", file, "A player record or device settings file")->required();

    std::string kind;
    std::string out;
    std::string library(NrbfWriter::kDefaultLibraryName);
    std::vector<std::string> assignments;
    auto* write = app.add_subcommand(
        "write", "Write a record; members not given hold the values of a new record");
    // Positional arguments are filled in the order they are added here: KIND, then OUT, and the
    // member list takes the rest. The check on KIND is what lets the end of main treat anything
    // other than "player" as a device.
    write->add_option("KIND", kind, "player or device")
        ->required()
        ->check(CLI::IsMember({"player", "device"}));
    write->add_option("OUT", out, "The file to write")->required();
    write->add_option("MEMBERS", assignments,
                      "member=value: true/false, whole numbers, floats, and colours as four "
                      "floats such as hairColourVals=0.1,0.2,0.3,1");
    write->add_option("--library", library, "The library name written into the stream")
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, but with exit code 0. app.exit prints
        // the help or the error, and the library's various nonzero codes all become kUsageError.
        return app.exit(e) == 0 ? 0 : kUsageError;
    }

    // A subcommand converts to true when it was the one parsed, so past this line the command is
    // write.
    if (*dump) return Dump(file);
    if (kind == "player") return WriteRecord<PlayerStoredData>(out, library, assignments);
    return WriteRecord<DeviceStoredSettings>(out, library, assignments);
}
