/*
 * Mirrors the stored money into a label.
 */
#include "content/banked_text.hpp"

#include <string>

#include "game/flow/data_manager.hpp"
#include "platform/ui/text.hpp"

namespace content {

void BankedText::LateUpdate() {
    // With either one missing, the old text stays.
    if (label && DataManager::instance) label->text = std::to_string(DataManager::instance->money);
}

}  // namespace content
