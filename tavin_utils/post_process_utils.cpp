/*
 * Sets depth of field and vignette values on a post-process volume, and does nothing when the
 * volume lacks that effect. The camera overloads look the volume up at each call and do nothing
 * when the camera's object has none.
 */
#include "tavin_utils/post_process_utils.hpp"

#include "platform/core/game_object.hpp"

namespace TavinUtils::PostProcess {

void PostProcessUtils::SetDepthOfField(engine::PostProcessVolume& ppv, float val) {
    if (ppv.depthOfField) ppv.depthOfField->focusDistance.Set(val);
}

void PostProcessUtils::SetDepthOfField(engine::Camera& cam, float val) {
    if (auto* ppv = cam.GetComponent<engine::PostProcessVolume>()) SetDepthOfField(*ppv, val);
}

void PostProcessUtils::SetVignette(engine::PostProcessVolume& ppv, float val) {
    if (ppv.vignette) ppv.vignette->intensity.Set(val);
}

void PostProcessUtils::SetVignette(engine::Camera& cam, float val) {
    if (auto* ppv = cam.GetComponent<engine::PostProcessVolume>()) SetVignette(*ppv, val);
}

}  // namespace TavinUtils::PostProcess
