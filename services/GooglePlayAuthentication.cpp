/*
 * Brings up the game service, asks for a sign-in and then has the player record loaded. Start sets
 * up the client and launches SignIn, which sleeps on awaitingResponse until OnSignInAnswered
 * clears it, then picks the loader by userLoggedIn.
 */
#include "services/GooglePlayAuthentication.h"

#include "persistence/GooglePlayCloudSaves.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Singleton.h"
#include "platform/services/GameServicesClient.h"

void GooglePlayAuthentication::Awake() {
    eng::ClaimSingleton(_gpAuthentication, this);
}

void GooglePlayAuthentication::OnDestroy() {
    eng::ReleaseSingleton(_gpAuthentication, this);
}

void GooglePlayAuthentication::Start() {
    if (isWipBuild) return;
    if (eng::GameServicesClient* client = eng::GameServicesClient::current()) {
        client->Initialize({.savedGamesEnabled = true});
        client->SetDebugLogging(true);
        client->Activate();
    }
    // Started without a client too, since the routine also loads the record.
    StartRoutine(SignIn());
}

eng::Routine GooglePlayAuthentication::SignIn() {
    co_await signInDelay_;
    userLoggedIn = false;
    // Raised before the request, so that an answer arriving during the call is not overwritten.
    awaitingResponse = true;
    if (eng::GameServicesClient* client = eng::GameServicesClient::current())
        client->Authenticate(
            eng::ServiceCallback<bool>::To<&GooglePlayAuthentication::OnSignInAnswered>(this));
    else
        awaitingResponse = false;  // a build without a service: as if sign-in failed
    co_await eng::WaitUntil{[this] { return !awaitingResponse; }};
    GooglePlayCloudSaves* cloud = GooglePlayCloudSaves::_gpCloudSaves;
    // A signed-in player without a cloud-saves object still gets the local file.
    if (userLoggedIn && cloud) {
        co_await eng::WaitForRoutine{cloud->StartRoutine(cloud->LoadGameGpCloud())};
    } else if (SaveGameManager* save = SaveGameManager::_saveGameManger) {
        co_await eng::WaitForRoutine{save->StartRoutine(save->LoadLocalSaveGame())};
    }
    co_await eng::NextFrame{};
}

void GooglePlayAuthentication::OnSignInAnswered(bool success) {
    // Stored before the flag drops, because the waiting routine reads it next.
    userLoggedIn = success;
    awaitingResponse = false;
}
