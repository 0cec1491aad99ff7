#pragma once

#include <cstdio>
#include <string_view>

#include "platform/core/Math.h"

namespace eng {

class GameObject;

// Writes each raise of a hub event as one JSON line:
//   {"t":12.5,"event":"OnDamageEnemy","args":["Enemy 3",65,0,[1.25,-0.5]]}
// t is game time. Off unless a sink is set; formatting uses a fixed buffer, no allocation.
class EventTracer {
  public:
    static void Enable(std::FILE* sink) { sink_ = sink; }
    static void Disable() { sink_ = nullptr; }
    static bool enabled() { return sink_ != nullptr; }

    template <class... Args>
    static void Trace(const char* event, const Args&... args) {
        Line line;
        line.Begin(event);
        (line.Add(args), ...);
        line.End(sink_);
    }

  private:
    class Line {
      public:
        void Begin(const char* event);
        void Add(int v);
        void Add(float v);
        void Add(bool v);
        void Add(std::string_view v);
        void Add(const Color& v);
        void Add(const Vec2& v);
        void Add(const GameObject* v);
        void End(std::FILE* sink);

      private:
        void Separator();
        void Raw(std::string_view text);
        void Escaped(std::string_view text);
        char buffer_[2048];
        int length_ = 0;
        bool first_ = true;
    };

    static inline std::FILE* sink_ = nullptr;
};

}  // namespace eng
