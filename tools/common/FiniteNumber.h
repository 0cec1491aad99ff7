#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

// A check for a numeric command-line option: the whole text must be one finite number that
// fits the option's type. The parser alone takes "nan", "inf" and numbers too large for the
// type (which become infinite); a tool that loops on its time step or compares with its limits
// must never see them.
class FiniteNumber {
  public:
    template <class T>
    static CLI::Validator Of() {
        static_assert(std::is_arithmetic_v<T>);
        return CLI::Validator(
            [](std::string& text) -> std::string {
                T value{};
                const char* end = text.data() + text.size();
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                if (error != std::errc() || stop != end || !IsFinite(value))
                    return "'" + text + "' is not a finite number";
                return {};
            },
            "FINITE");
    }

  private:
    template <class T>
    static bool IsFinite(T value) {
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(value);
        else
            return true;
    }
};
