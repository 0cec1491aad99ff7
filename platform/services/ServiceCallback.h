#pragma once

namespace eng {

// One answer of the game service: a target and a function to call with the answer. Holds no
// heap state, so asking the service during play allocates nothing.
//
//     client.Authenticate(ServiceCallback<bool>::To<&GooglePlayAuthentication::OnSignIn>(this));
template <class... Args>
class ServiceCallback {
  public:
    using Function = void (*)(void*, Args...);

    ServiceCallback() = default;
    ServiceCallback(void* target, Function function) : target_(target), function_(function) {}

    template <auto Method, class T>
    static ServiceCallback To(T* target) {
        return ServiceCallback(target, &Call<Method, T>);
    }

    explicit operator bool() const { return function_ != nullptr; }
    void operator()(Args... args) const {
        if (function_) function_(target_, args...);
    }

  private:
    template <auto Method, class T>
    static void Call(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    void* target_ = nullptr;
    Function function_ = nullptr;
};

}  // namespace eng
