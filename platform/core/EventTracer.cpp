/*
 * Builds one JSON line in a fixed buffer and writes it with a single fwrite. Begin opens the
 * object and its argument array, each Add appends one value, and End closes both, so the calls
 * must come in that order. All text goes through Raw, which guards the buffer, while first_ tells
 * Separator whether a comma is due.
 */
#include "platform/core/EventTracer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {

void EventTracer::Line::Raw(std::string_view text) {
    for (char c : text) {
        // Text stops at 2040 of the 2048 bytes, so no write passes the buffer's end.
        if (length_ >= static_cast<int>(sizeof buffer_) - 8) return;
        buffer_[length_++] = c;
    }
}

void EventTracer::Line::Escaped(std::string_view text) {
    Raw("\"");
    // Unsigned, since a signed char of 0x80 or above would be negative and count as a control
    // character below.
    for (unsigned char c : text) {
        char tmp[8];
        if (c == '"' || c == '\\') {
            tmp[0] = '\\';
            tmp[1] = static_cast<char>(c);
            Raw(std::string_view(tmp, 2));
        } else if (c < 0x20) {
            std::snprintf(tmp, sizeof tmp, "\\u%04x", c);
            Raw(tmp);
        } else {
            tmp[0] = static_cast<char>(c);
            Raw(std::string_view(tmp, 1));
        }
    }
    Raw("\"");
}

void EventTracer::Line::Separator() {
    if (!first_) Raw(",");
    first_ = false;
}

void EventTracer::Line::Begin(const char* event) {
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.6g,\"event\":", Time::time());
    Raw(head);
    Escaped(event);
    Raw(",\"args\":[");
}

void EventTracer::Line::Add(int v) {
    Separator();
    char tmp[16];
    std::snprintf(tmp, sizeof tmp, "%d", v);
    Raw(tmp);
}

void EventTracer::Line::Add(float v) {
    Separator();
    // JSON has no literal for infinity or NaN.
    if (!std::isfinite(v)) {
        Raw("null");
        return;
    }
    char tmp[32];
    // Nine significant digits are enough to read the same float back.
    std::snprintf(tmp, sizeof tmp, "%.9g", static_cast<double>(v));
    Raw(tmp);
}

void EventTracer::Line::Add(bool v) {
    Separator();
    Raw(v ? "true" : "false");
}

void EventTracer::Line::Add(std::string_view v) {
    Separator();
    Escaped(v);
}

void EventTracer::Line::Add(const Color& v) {
    Separator();
    Raw("[");
    // Starts a nested array, whose first element takes no comma; the flag is cleared again after
    // it so that the next argument gets one.
    first_ = true;
    Add(v.r);
    Add(v.g);
    Add(v.b);
    Add(v.a);
    Raw("]");
    first_ = false;
}

void EventTracer::Line::Add(const Vec2& v) {
    Separator();
    Raw("[");
    first_ = true;
    Add(v.x);
    Add(v.y);
    Raw("]");
    first_ = false;
}

void EventTracer::Line::Add(const GameObject* v) {
    Separator();
    if (v)
        Escaped(v->name());
    else
        Raw("null");
}

void EventTracer::Line::End(std::FILE* sink) {
    Raw("]}\n");
    if (sink) std::fwrite(buffer_, 1, static_cast<std::size_t>(length_), sink);
}

}  // namespace eng
