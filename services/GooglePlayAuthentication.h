#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

// Starts the game service and signs the player in a second after start-up; then loads the
// player record: from the cloud copy when signed in, from the local file otherwise. This is
// the only start of the player record's load.
class GooglePlayAuthentication : public eng::Behaviour {
  public:
    static inline GooglePlayAuthentication* _gpAuthentication = nullptr;

    // Development switch: the service is not started, nobody signs in, no record is loaded.
    bool isWipBuild = false;

    // The sign-in answer: it was a success; no answer yet.
    bool userLoggedIn = false;
    bool awaitingResponse = false;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

  private:
    eng::Routine SignIn();
    void OnSignInAnswered(bool success);

    eng::WaitForSeconds signInDelay_{1.0f};
};
