/*
 * Update polls DataManager for a pending notice, shows its line and counts the time until it hides
 * it. A newer notice replaces the line and restarts the count.
 */
#include "game/ui/save_notice.hpp"

#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

const char* SaveNotice::TextFor(DataManager::Notice notice) {
    switch (notice) {
        case DataManager::Notice::NotRead: return kNotReadText;
        case DataManager::Notice::SavedElsewhere: return kElsewhereText;
        case DataManager::Notice::NotSaved:
        case DataManager::Notice::None: break;
    }
    return kText;
}

void SaveNotice::Update() {
    DataManager* data = DataManager::instance.get();
    if (data && data->noticeToTell != DataManager::Notice::None) {
        // Taking the notice also resets it to None; left in place, it would restart the count each
        // frame and the message would never go.
        const DataManager::Notice notice = std::exchange(data->noticeToTell, DataManager::Notice::None);
        if (text) text->text = TextFor(notice);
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
