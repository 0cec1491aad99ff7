#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "persistence/ColourValues.h"

// One member of a saved record: its name in the stream and the field that holds it. The field's
// type is the stored type: a flag, a 32-bit integer, a 32-bit float or a colour array.
template <class Record>
struct RecordMember {
    using Field = std::variant<bool Record::*, std::int32_t Record::*, float Record::*,
                               ColourValues Record::*>;

    std::string_view name;
    Field field;
};
