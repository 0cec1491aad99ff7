/*
 * Plays a controller's states on an object and its children. Binding turns every curve's path and
 * property into a slot number and notes the slot's value at that moment as its default, so a frame
 * works on indices instead of names. Advance then moves the state's clock, delivers the events it
 * passed, takes transitions and writes the pose of the state it ends in. Parameter changes and
 * state entries set transitionsDirty_; without it, transitions are searched again only once the
 * next exit time is reached. Event receivers may change the state in the middle of a frame, which
 * generation_ reveals.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
namespace {

// A controller whose transitions keep firing into each other stops after this many per frame.
constexpr int kMaxTransitionsPerFrame = 8;
// A step across more passes of a looping clip fires the events of the last passes only.
constexpr long long kMaxEventPasses = 64;
// Steps of the last bit when the clip time of an exit time is worked out.
constexpr int kMaxExitSteps = 64;

// The object at `path` below `root`: "" is root itself, "A/B" the child B of its child A.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* current = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" and "/A/B" both lead to the same object as "A/B".
        if (name.empty()) continue;
        GameObject* next = nullptr;
        // Among children of the same name the first one is taken.
        for (Transform* child : current->transform().children()) {
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

// Tells BindSlot which properties need a SpriteRenderer. A new property that lives on the renderer
// has to be listed here, or its default would be read through a null pointer.
bool NeedsRenderer(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA:
        case AnimatedProperty::Color:
        case AnimatedProperty::Sprite:
        case AnimatedProperty::RendererEnabled:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------

void Animator::Awake() {
    ComponentSystem<Animator>::Join(*this);
    // Lets OnDestroy leave the system only if Awake has joined it.
    joined_ = true;
    FindReceivers();
    EnsureBound();
}

// Starts the default state anew on each enable, unless keepStateOnDisable is set and there is a
// state to go on with. Nothing is posed here: EnterState only raises flags, and the next Advance
// does the work.
void Animator::OnEnable() {
    ComponentSystem<Animator>::Enable(*this);
    if (!EnsureBound() || controller->stateCount() == 0) return;
    if (!keepStateOnDisable || state_ < 0) EnterState(controller->defaultState());
}

void Animator::OnDisable() {
    ComponentSystem<Animator>::Disable(*this);
}

void Animator::OnDestroy() {
    if (joined_) ComponentSystem<Animator>::Leave(*this);
    joined_ = false;
}

// ---- binding ----------------------------------------------------------------------------

bool Animator::BindController() {
    bound_ = controller;
    // State numbers belong to one controller, so the old one is void; Advance enters the default
    // state when it finds -1.
    state_ = -1;
    bindings_.clear();
    curveBindings_.clear();
    restoreSlots_.clear();
    stateCurves_.clear();
    stateRestore_.clear();
    if (!bound_) return false;
    bound_->Prepare();
    Bind();
    ResetParameters();
    return true;
}

// Gives each pair of object and property a single slot, shared by the curves of all states. That
// way its default is read once, and comparing slot numbers is enough to tell whether a state
// animates it. Returns -1, after a warning, when the object lacks the component the property lives
// on.
int Animator::BindSlot(GameObject* object, AnimatedProperty property, const char* clipName,
                       const std::string& path) {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].object == object && bindings_[i].property == property)
            return static_cast<int>(i);
    Binding b{property};
    b.object = object;
    b.transform = &object->transform();
    if (NeedsRenderer(property)) {
        b.renderer = object->GetComponent<SpriteRenderer>();
        if (!b.renderer) {
            Log::Warning(
                "animator '%s': clip '%s' animates a sprite renderer at '%s', which has "
                "none",
                gameObject().name().c_str(), clipName, path.c_str());
            return -1;
        }
    }
    if (property == AnimatedProperty::LightIntensity) {
        b.light = object->GetComponent<Light2D>();
        if (!b.light) {
            Log::Warning("animator '%s': clip '%s' animates a light at '%s', which has none",
                         gameObject().name().c_str(), clipName, path.c_str());
            return -1;
        }
    }
    // The default is whatever the object holds at this moment, and it is what RestoreDefaults and
    // Rebind write back later.
    switch (property) {
        case AnimatedProperty::LightIntensity:
            b.defaultValue = b.light->intensity;
            break;
        case AnimatedProperty::PositionX:
            b.defaultValue = b.transform->localPosition().x;
            break;
        case AnimatedProperty::PositionY:
            b.defaultValue = b.transform->localPosition().y;
            break;
        case AnimatedProperty::Rotation:
            b.defaultValue = b.transform->localRotation();
            break;
        case AnimatedProperty::Scale:
            b.defaultValue = b.transform->localScale();
            break;
        case AnimatedProperty::ColorR:
            b.defaultValue = b.renderer->color.r;
            break;
        case AnimatedProperty::ColorG:
            b.defaultValue = b.renderer->color.g;
            break;
        case AnimatedProperty::ColorB:
            b.defaultValue = b.renderer->color.b;
            break;
        case AnimatedProperty::ColorA:
            b.defaultValue = b.renderer->color.a;
            break;
        case AnimatedProperty::Sprite:
            b.defaultSprite = b.renderer->sprite;
            break;
        case AnimatedProperty::RendererEnabled:
            // Flags are kept as 0 or 1, and Write turns them back with a threshold of 0.5.
            b.defaultValue = b.renderer->enabled;
            break;
        case AnimatedProperty::Active:
            b.defaultValue = object->activeSelf();
            break;
        case AnimatedProperty::Color:
            break;  // bound channel by channel
    }
    bindings_.push_back(b);
    return static_cast<int>(bindings_.size()) - 1;
}

// Works in two passes. The first binds the curves of every state, the second lists for each state
// the slots it has to restore; that needs the complete set of slots, including those that only
// later states brought in.
void Animator::Bind() {
    const int states = bound_->stateCount();
    stateCurves_.resize(states);
    stateRestore_.resize(states);
    for (int s = 0; s < states; ++s) {
        const AnimationClip* clip = bound_->state(s).clip;
        // The curves of all states lie in one vector, and each state owns the stretch [begin,
        // end). A state without a clip gets an empty one.
        stateCurves_[s].begin = static_cast<int>(curveBindings_.size());
        if (clip) {
            for (const AnimationCurve& curve : clip->curves()) {
                // Slots start at -1. A curve whose target or component is missing keeps that and
                // is still added; ApplyPose passes over it.
                CurveBinding cb{&curve, curve.property(), {-1, -1, -1, -1}, {}};
                GameObject* target = FindPath(gameObject(), curve.path());
                if (!target) {
                    Log::Warning("animator '%s': clip '%s' names '%s', which is not there",
                                 gameObject().name().c_str(), clip->name().c_str(),
                                 curve.path().c_str());
                } else if (curve.property() == AnimatedProperty::Color) {
                    // A colour curve takes four slots, one per channel, so it shares them with
                    // curves that animate a single channel. The sum relies on ColorR, ColorG,
                    // ColorB and ColorA following each other in the enum.
                    for (int k = 0; k < 4; ++k)
                        cb.slots[k] = BindSlot(target,
                                               static_cast<AnimatedProperty>(
                                                   static_cast<int>(AnimatedProperty::ColorR) + k),
                                               clip->name().c_str(), curve.path());
                } else {
                    cb.slots[0] =
                        BindSlot(target, curve.property(), clip->name().c_str(), curve.path());
                }
                curveBindings_.push_back(cb);
            }
        }
        stateCurves_[s].end = static_cast<int>(curveBindings_.size());
        GroupByProperty(stateCurves_[s]);
    }
    // If state 0 animates only slot 0 and state 1 only slot 1, then state 0 restores slot 1 and
    // state 1 restores slot 0. Without this a property would stay where the previous state left
    // it, which is what happens for states with writeDefaults off.
    for (int s = 0; s < states; ++s) {
        stateRestore_[s].begin = static_cast<int>(restoreSlots_.size());
        if (bound_->state(s).writeDefaults) {
            for (int slot = 0; slot < static_cast<int>(bindings_.size()); ++slot) {
                bool animated = false;
                for (int c = stateCurves_[s].begin; c < stateCurves_[s].end && !animated; ++c)
                    for (int k : curveBindings_[c].slots) animated = animated || k == slot;
                if (!animated) restoreSlots_.push_back(slot);
            }
        }
        stateRestore_[s].end = static_cast<int>(restoreSlots_.size());
    }
}

void Animator::GroupByProperty(Range curves) {
    const auto begin = curveBindings_.begin() + curves.begin;
    const auto end = curveBindings_.begin() + curves.end;
    // Switching an object on or off runs its behaviours, which may look at what the curves
    // before it wrote: those poses keep the clip's order.
    if (std::any_of(begin, end,
                    [](const CurveBinding& cb) { return cb.property == AnimatedProperty::Active; }))
        return;
    // Brings curves of one property together for the switch in ApplyPose. The sort is stable, so
    // of two curves with the same property and target the later one in the clip still has the last
    // word.
    std::stable_sort(begin, end, [](const CurveBinding& a, const CurveBinding& b) {
        return a.property < b.property;
    });
}

void Animator::ResetParameters() {
    for (int i = 0; i < bound_->parameterCount(); ++i) {
        const AnimatorParameter& p = bound_->parameter(i);
        values_[i] = {p.defaultFloat, p.defaultInt};
    }
    // The values were written without going through SetValue, so the flag is raised by hand.
    transitionsDirty_ = true;
}

// ---- parameters -------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* op) const {
    if (!controller) {
        // A string_view need not end in a zero, hence the printed length.
        Log::Warning("animator '%s': %s '%.*s' without a controller", gameObject().name().c_str(),
                     op, static_cast<int>(name.size()), name.data());
        return -1;
    }
    const int i = controller->FindParameter(name);
    // A parameter of another type counts as missing, so SetBool on a trigger warns and changes
    // nothing. The -1 makes setters drop the call and getters return false or 0.
    if (i < 0 || controller->parameter(i).type != type) {
        Log::Warning("animator '%s': %s: controller '%s' has no such parameter '%.*s'",
                     gameObject().name().c_str(), op, controller->name().c_str(),
                     static_cast<int>(name.size()), name.data());
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Binding comes first here and in the other setters, because the index is looked up in
    // controller while values_ is filled for the bound one.
    EnsureBound();
    const int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
    // The member this type does not use is passed back unchanged, so that SetValue compares only
    // what matters.
    if (i >= 0) SetValue(i, {values_[i].f, value ? 1 : 0});
}

void Animator::SetFloat(std::string_view name, float value) {
    EnsureBound();
    const int i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) SetValue(i, {value, values_[i].i});
}

void Animator::SetInteger(std::string_view name, int value) {
    EnsureBound();
    const int i = Parameter(name, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) SetValue(i, {values_[i].f, value});
}

// Stores 1 until a transition uses the trigger up or ResetTrigger clears it. Setting it twice
// before that has the effect of setting it once.
void Animator::SetTrigger(std::string_view name) {
    EnsureBound();
    const int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) SetValue(i, {values_[i].f, 1});
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureBound();
    const int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) SetValue(i, {values_[i].f, 0});
}

// Every setter ends here. A value that stays the same leaves transitionsDirty_ alone, so a game
// may set its parameters each frame without causing a search each time.
void Animator::SetValue(int parameter, Value value) {
    Value& v = values_[parameter];
    // Bitwise, so that a NaN set again counts as no change and -0 after 0 as one.
    if (std::memcmp(&v.f, &value.f, sizeof v.f) == 0 && v.i == value.i) return;
    v = value;
    transitionsDirty_ = true;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    if (i < 0) return false;
    // A const getter does not bind. While values_ still belongs to another controller, or to none,
    // the new controller's default is the answer.
    return bound_ == controller ? values_[i].i != 0 : controller->parameter(i).defaultInt != 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    if (i < 0) return 0.0f;
    return bound_ == controller ? values_[i].f : controller->parameter(i).defaultFloat;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    if (i < 0) return 0;
    return bound_ == controller ? values_[i].i : controller->parameter(i).defaultInt;
}

// ---- states -----------------------------------------------------------------------------

bool Animator::IsInState(std::string_view stateName) const {
    return state_ >= 0 && bound_ && bound_->state(state_).name == stateName;
}

const std::string& Animator::currentStateName() const {
    // Gives the returned reference something to refer to when there is no state.
    static const std::string kNone;
    return state_ >= 0 && bound_ ? bound_->state(state_).name : kNone;
}

// Counts passes and does not wrap: 1.25 s into a looping state of 0.5 s gives 2.5. Exit times are
// compared with this number.
float Animator::normalizedTime() const {
    if (state_ < 0 || !bound_) return 0.0f;
    return static_cast<float>(stateTime_ / playing_.length);
}

// Restarts the state even if it is already playing. When a receiver calls this during an event,
// the running Advance gives up the rest of its frame.
void Animator::Play(std::string_view stateName) {
    if (!EnsureBound()) return;
    const int s = bound_->FindState(stateName);
    if (s < 0) {
        Log::Warning("animator '%s': Play: controller '%s' has no state '%.*s'",
                     gameObject().name().c_str(), bound_->name().c_str(),
                     static_cast<int>(stateName.size()), stateName.data());
        return;
    }
    EnterState(s);
}

void Animator::Rebind() {
    if (!EnsureBound()) return;
    ResetParameters();
    // Every slot is reset here, whatever the writeDefaults of the states say.
    for (Binding& b : bindings_) WriteDefault(b);
    if (bound_->stateCount() == 0) return;
    EnterState(bound_->defaultState());
    // All defaults have just been written, so the restore asked for by EnterState is not needed.
    // Its entry events stay due and go out with the next Advance.
    restorePending_ = false;
}

// Makes a state current and copies what a frame needs of it into playing_. It calls no receivers
// and writes nothing to the objects, so Play and OnEnable can use it outside the frame; the
// pending flags leave that to Advance.
void Animator::EnterState(int state) {
    state_ = state;
    const AnimatorState& s = bound_->state(state);
    playing_.state = &s;
    // Null stands for no events, so a non-null list has at least one entry.
    playing_.events = s.clip && !s.clip->events().empty() ? &s.clip->events() : nullptr;
    playing_.length = s.length();
    playing_.loop = s.loop;
    playing_.speed = s.speed;
    playing_.timeParameter = bound_->timeParameterOf(state);
    playing_.speedParameter = bound_->speedParameterOf(state);
    playing_.curves = stateCurves_[state];
    stateTime_ = 0.0;
    passStart_ = 0.0;
    // NaN equals no time, so nothing worked out for the events of the previous state can match the
    // new one.
    eventsPassedTo_ = std::numeric_limits<double>::quiet_NaN();
    transitionsDirty_ = true;
    // Changes on every entry, also into the same state, where comparing state_ would show nothing.
    ++generation_;
    entryPending_ = true;
    restorePending_ = true;
}

float Animator::StateSpeed() const {
    const int p = playing_.speedParameter;
    // A state speed of 2 with a speed parameter at 0.5 plays at 1. Negative products become 0
    // below, so a state never runs backwards by its speed.
    const float v = playing_.speed * (p >= 0 ? values_[p].f : 1.0f);
    return v > 0.0f ? v : 0.0f;  // also NaN: the state holds
}

// ---- the frame --------------------------------------------------------------------------

bool Animator::Tick() {
    const float step =
        updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(step * speed);
    return true;
}

void Animator::Advance(float delta) {
    // The negated test also stops a NaN step. With no time passing, events, transitions and pose
    // all rest, and parameters set meanwhile wait for the next step. stateCurves_ is empty for a
    // controller without states, which has no default state to enter.
    if (!(delta > 0.0f) || !EnsureBound() || stateCurves_.empty()) return;
    if (state_ < 0) EnterState(bound_->defaultState());
    if (restorePending_) RestoreDefaults(state_);
    if (entryPending_) {
        // Cleared before the events go out, since a receiver that calls Play raises it again for
        // the state it enters.
        entryPending_ = false;
        // Events at time 0 need this call with the start included. An ordinary step leaves its
        // start out, as the step before has already covered it, and would miss them.
        if (!FireEvents(0.0, 0.0, true)) return;
    }
    const double from = stateTime_;
    const int timeParameter = playing_.timeParameter;
    // A time parameter replaces the clock: at 0.25 in a state of 2 s the time is 0.5 s, whatever
    // delta and speed are. Values outside 0 to 1 are clamped.
    if (timeParameter >= 0)
        stateTime_ = static_cast<double>(Clamp01(values_[timeParameter].f)) * playing_.length;
    else
        stateTime_ += static_cast<double>(delta) * StateSpeed();
    // Events of the old state go out before transitions are looked at, so a receiver's parameter
    // changes count in this same frame.
    if (!FireEvents(from, stateTime_, false)) return;
    for (int hop = 0; hop < kMaxTransitionsPerFrame; ++hop) {
        // With no parameter changed and no exit time reached, the last search would end the same
        // way, so it is skipped.
        if (!transitionsDirty_ && (std::isinf(nextExitTime_) || BeforeNextExit())) break;
        const AnimatorController::ResolvedTransition* t = FindTransition();
        if (!t) {
            // Nothing holds now. The outcome is remembered together with the moment when time
            // alone could change it.
            transitionsDirty_ = false;
            nextExitTime_ = NextExitTime();
            nextExitAt_ = ClipTimeOf(nextExitTime_);
            break;
        }
        // Done before the next search, so one trigger cannot carry the animator through two
        // transitions in a row.
        ConsumeTriggers(*t);
        EnterState(bound_->transition(t->index).to);
        // The new state is posed in this very frame, so its defaults must be written now instead
        // of waiting for the pending flag.
        RestoreDefaults(state_);
        entryPending_ = false;
        if (!FireEvents(0.0, 0.0, true)) return;
    }
    // Comes last, so only the state the frame ends in writes its curves. If the loop ran out of
    // hops, transitionsDirty_ is still set and the search goes on next frame.
    ApplyPose();
}

// Delivers the events in (from, to], or from `from` itself if includeFrom is set, on a clock that
// runs on over the passes of a loop. Returns false when a receiver changed the state or switched
// the animator off, in which case the caller must not go on with the old state. A time that moved
// backwards delivers nothing.
bool Animator::PassEvents(double from, double to, bool includeFrom) {
    // Stays NaN if delivery is cut short, so an unfinished stretch is not taken for a passed one.
    eventsPassedTo_ = std::numeric_limits<double>::quiet_NaN();
    // Requires a non-null list; the call to front() at the end also relies on it having an entry.
    const std::vector<AnimationEvent>& events = *playing_.events;
    const double length = playing_.length;
    const unsigned generation = generation_;
    // Without a loop there is only pass 0, so nothing fires twice once the time runs past the end.
    long long first = 0, last = 0;
    if (playing_.loop) {
        // With a length of 0.5, a step from 0.375 to 0.625 touches passes 0 and 1. An event at
        // 0.125 is skipped in pass 0 and fires in pass 1, at 0.5 + 0.125 = 0.625.
        first = static_cast<long long>(std::floor(from / length));
        last = static_cast<long long>(std::floor(to / length));
        // If the last pass is 100, the first one looked at is 37 at the earliest, which bounds the
        // work after a huge step.
        first = std::max(first, last - kMaxEventPasses + 1);
    }
    for (long long pass = first; pass <= last; ++pass) {
        const double base = static_cast<double>(pass) * length;
        for (const AnimationEvent& e : events) {
            const double at = base + e.time;
            // Correct only because AddEvent keeps events in time order.
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            Deliver(e);
            // Checked after every single delivery, because `events` belongs to the state that was
            // playing when the call began.
            if (generation != generation_ || !isActiveAndEnabled()) return false;
        }
    }
    // The first event after `to`, reckoned as the next step's passes will reckon it: in the
    // pass of `to`, else at the start of the one after it.
    eventsPassedTo_ = to;
    // Remains infinite when a clip that does not loop has no event left.
    nextEventAt_ = std::numeric_limits<double>::infinity();
    const double base = static_cast<double>(last) * length;
    for (const AnimationEvent& e : events) {
        if (base + e.time > to) {
            nextEventAt_ = base + e.time;
            return true;
        }
    }
    if (playing_.loop) nextEventAt_ = static_cast<double>(last + 1) * length + events.front().time;
    return true;
}

void Animator::Deliver(const AnimationEvent& event) {
    // By index: a receiver may add components, and a receiver among them hears this event too.
    for (std::size_t i = 0;; ++i) {
        if (i == receivers_.size()) {
            // Reached at the end of each delivery too, so components added since Awake are found
            // without having to register.
            FindReceivers();
            if (i == receivers_.size()) return;
        }
        receivers_[i]->OnAnimationEvent(event);
    }
}

// componentsSeen_ remembers how far the list has been looked through, so each component is cast
// once. This expects new components to be appended at the end of the list.
void Animator::FindReceivers() {
    const auto& components = gameObject().components();
    for (; componentsSeen_ < components.size(); ++componentsSeen_)
        if (auto* receiver =
                dynamic_cast<AnimationEventReceiver*>(components[componentsSeen_].get()))
            receivers_.push_back(receiver);
}

// A transition holds when its exit time, if it has one, is reached and all its conditions are met.
// With neither of them it holds at once.
bool Animator::Holds(const AnimatorController::ResolvedTransition& t) const {
    const AnimatorTransition& def = bound_->transition(t.index);
    // Time is not wrapped here, so an exit time of 0.75 holds from then on in every later pass,
    // and 1.5 waits for one and a half passes.
    if (def.hasExitTime && normalizedTime() < def.exitTime) return false;
    for (int c = t.conditionBegin; c < t.conditionEnd; ++c) {
        const AnimatorController::ResolvedCondition& cond = bound_->condition(c);
        // A condition without a parameter index can never be met and blocks its transition.
        if (cond.parameter < 0) return false;
        const Value& v = values_[cond.parameter];
        const float number = bound_->parameter(cond.parameter).type == AnimatorParameterType::Float
                                 ? v.f
                                 : static_cast<float>(v.i);
        bool ok = false;
        switch (cond.mode) {
            // If and IfNot read the integer, where SetBool and SetTrigger keep 0 or 1.
            case ConditionMode::If:
                ok = v.i != 0;
                break;
            case ConditionMode::IfNot:
                ok = v.i == 0;
                break;
            case ConditionMode::Greater:
                ok = number > cond.threshold;
                break;
            case ConditionMode::Less:
                ok = number < cond.threshold;
                break;
            case ConditionMode::Equals:
                ok = number == cond.threshold;
                break;
            case ConditionMode::NotEquals:
                ok = number != cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

float Animator::NextExitTime() const {
    // Time only grows within a state (a time parameter moves only when it is set), so the
    // outcome of the tests can change by time alone when the next exit time is reached.
    const float now = normalizedTime();
    float next = std::numeric_limits<float>::infinity();
    const auto consider = [&](const AnimatorController::ResolvedTransition& t) {
        const AnimatorTransition& def = bound_->transition(t.index);
        // Exit times at or before now are left out: the search that just failed already counted
        // them as reached.
        if (def.hasExitTime && def.exitTime > now) next = std::min(next, def.exitTime);
    };
    for (const auto& t : bound_->anyStateTransitions()) consider(t);
    for (const auto& t : bound_->transitionsFrom(state_)) consider(t);
    return next;
}

// Finds the earliest clock time whose normalized value, rounded to float, reaches the given one.
// BeforeNextExit can then compare two doubles instead of dividing each frame, with the same
// outcome as the test in Holds. For an exit time of 0.75 in a state of 2 s the result is a hair
// below 1.5. Returns NaN if no such time can be worked out.
double Animator::ClipTimeOf(float normalized) const {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    const double length = playing_.length;
    if (!std::isfinite(normalized) || !(length > 0.0) || std::isinf(length)) return kNone;
    const auto reached = [length, normalized](double time) {
        return static_cast<float>(time / length) >= normalized;
    };
    const auto below = [](double time) {
        return std::nextafter(time, -std::numeric_limits<double>::infinity());
    };
    // The rounding to float turns to `normalized` half way from the float below it; the
    // steps mend the last bits of the product.
    const double halfway =
        (static_cast<double>(std::nextafter(normalized, -std::numeric_limits<float>::infinity())) +
         static_cast<double>(normalized)) *
        0.5;
    double time = halfway * length;
    // The first loop climbs until the value is reached, the second goes back down to the earliest
    // time that still reaches it.
    for (int i = 0; i < kMaxExitSteps && !reached(time); ++i)
        time = std::nextafter(time, std::numeric_limits<double>::infinity());
    for (int i = 0; i < kMaxExitSteps && reached(below(time)); ++i) time = below(time);
    // Either loop may have run out of steps, so the result counts only if it is exactly on the
    // boundary.
    return reached(time) && !reached(below(time)) ? time : kNone;
}

bool Animator::BeforeNextExit() const {
    // No clock time is known for this exit, so the ratio itself is compared.
    if (std::isnan(nextExitAt_)) return normalizedTime() < nextExitTime_;
    return stateTime_ < nextExitAt_;
}

// The first transition that holds wins. Those from any state come before those of the current
// state, and within each group the order of the list decides.
const AnimatorController::ResolvedTransition* Animator::FindTransition() const {
    for (const auto& t : bound_->anyStateTransitions()) {
        const AnimatorTransition& def = bound_->transition(t.index);
        // Without this check, a transition whose bool stays true would enter its own target again
        // and again.
        if (def.to == state_ && !def.canTransitionToSelf) continue;
        if (Holds(t)) return &t;
    }
    for (const auto& t : bound_->transitionsFrom(state_))
        if (Holds(t)) return &t;
    return nullptr;
}

// Clears the triggers that the taken transition asked to be set; bools keep their value, and an
// IfNot on a trigger found it clear already. SetValue is not needed, as the EnterState that
// follows raises transitionsDirty_ anyway.
void Animator::ConsumeTriggers(const AnimatorController::ResolvedTransition& t) {
    for (int c = t.conditionBegin; c < t.conditionEnd; ++c) {
        const AnimatorController::ResolvedCondition& cond = bound_->condition(c);
        if (cond.parameter >= 0 && cond.mode == ConditionMode::If &&
            bound_->parameter(cond.parameter).type == AnimatorParameterType::Trigger)
            values_[cond.parameter].i = 0;
    }
}

// ---- pose -------------------------------------------------------------------------------

void Animator::RestoreDefaults(int state) {
    restorePending_ = false;
    // Holds only slots that this state does not animate, and is empty when its writeDefaults is
    // off.
    const Range r = stateRestore_[state];
    for (int i = r.begin; i < r.end; ++i) WriteDefault(bindings_[restoreSlots_[i]]);
}

void Animator::ApplyPose() {
    const double length = playing_.length;
    // A state that does not loop holds its final pose once its time has run out.
    double into = std::min(stateTime_, length);
    if (playing_.loop && length > 0.0) {
        // Wrapped pass by pass as time runs on; a long step or a time parameter moving back
        // finds its pass afresh.
        into = stateTime_ - passStart_;
        // With a length of 0.5, passStart_ at 1.0 and the clock at 1.625, `into` is 0.625, so
        // passStart_ moves to 1.5 and the pose is taken at 0.125. From 1.0 upwards a whole pass
        // was skipped, and the division finds the right one.
        if (into < 0.0 || into >= 2.0 * length)
            passStart_ = std::floor(stateTime_ / length) * length;
        else if (into >= length)
            passStart_ += length;
        // Adding lengths up rounds a little each time, so the difference could fall just outside
        // the clip.
        into = std::clamp(stateTime_ - passStart_, 0.0, length);
    }
    const float t = static_cast<float>(into);
    const Range r = playing_.curves;
    for (int i = r.begin; i < r.end; ++i) {
        // Taken by reference because the evaluation updates the span, which spares the next frame
        // its search.
        CurveBinding& cb = curveBindings_[i];
        // The first slot speaks for a colour curve as well: its four channels share one renderer,
        // so they are all bound or all missing.
        if (cb.slots[0] < 0) continue;
        switch (cb.property) {
            case AnimatedProperty::Color: {
                const Color c = cb.curve->EvaluateColor(t, cb.span);
                const float channels[4] = {c.r, c.g, c.b, c.a};
                for (int k = 0; k < 4; ++k)
                    if (cb.slots[k] >= 0) Write(bindings_[cb.slots[k]], channels[k]);
                break;
            }
            case AnimatedProperty::Sprite: {
                const Sprite* sprite = nullptr;
                // A key that indexes no sprite leaves the current one in place, while a null entry
                // of the list is written and shows none.
                if (cb.curve->EvaluateSprite(t, cb.span, sprite))
                    bindings_[cb.slots[0]].renderer->sprite = sprite;
                break;
            }
            default:
                Write(bindings_[cb.slots[0]], cb.curve->Evaluate(t, cb.span));
                break;
        }
    }
}

void Animator::Write(Binding& b, float value) {
    // Only a changed value is written: most curves hold still most of the time.
    const auto set = [value](float& field) {
        if (field != value) field = value;
    };
    switch (b.property) {
        case AnimatedProperty::PositionX: {
            // X and Y are separate slots. The position is read afresh and one axis replaced, so
            // the other keeps what game code or another curve gave it.
            Vec2 p = b.transform->localPosition();
            if (p.x == value) break;
            p.x = value;
            b.transform->SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::PositionY: {
            Vec2 p = b.transform->localPosition();
            if (p.y == value) break;
            p.y = value;
            b.transform->SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::Rotation:
            if (b.transform->localRotation() != value) b.transform->SetLocalRotation(value);
            break;
        case AnimatedProperty::Scale:
            if (b.transform->localScale() != value) b.transform->SetLocalScale(value);
            break;
        case AnimatedProperty::ColorR:
            set(b.renderer->color.r);
            break;
        case AnimatedProperty::ColorG:
            set(b.renderer->color.g);
            break;
        case AnimatedProperty::ColorB:
            set(b.renderer->color.b);
            break;
        case AnimatedProperty::ColorA:
            set(b.renderer->color.a);
            break;
        case AnimatedProperty::RendererEnabled:
            b.renderer->enabled = value >= 0.5f;
            break;
        case AnimatedProperty::Active:
            // Switching an object runs its behaviours, so it is done only when the flag really
            // changes.
            if (b.object->activeSelf() != (value >= 0.5f)) b.object->SetActive(value >= 0.5f);
            break;
        case AnimatedProperty::LightIntensity:
            set(b.light->intensity);
            break;
        case AnimatedProperty::Color:
        case AnimatedProperty::Sprite:
            break;  // written by ApplyPose
    }
}

// A sprite default is a pointer and does not fit through Write, which takes a float and ignores
// Sprite slots.
void Animator::WriteDefault(Binding& b) {
    if (b.property == AnimatedProperty::Sprite)
        b.renderer->sprite = b.defaultSprite;
    else
        Write(b, b.defaultValue);
}

}  // namespace eng
