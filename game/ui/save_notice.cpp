/*
 * Polls the data manager's failure flag and times the message on screen.
 */
#include "game/ui/save_notice.hpp"

#include "game/flow/data_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

using namespace engine;

void SaveNotice::Update() {
    DataManager* data = DataManager::instance.get();
    if (data && data->saveFailureToTell) {
        // Clearing the flag marks the failure as told; another one while the message is up starts
        // its time again from 0.
        data->saveFailureToTell = false;
        shownFor = 0;
        if (message) message->SetActive(true);
        return;
    }
    if (shownFor < 0) return;
    shownFor += Time::deltaTime();
    if (shownFor < showSeconds) return;
    shownFor = -1;
    if (message) message->SetActive(false);
}
