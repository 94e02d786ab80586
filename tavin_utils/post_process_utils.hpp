// Two post-process settings for presentation code.
#pragma once

#include "platform/render/camera.hpp"
#include "platform/render/post_process_volume.hpp"

namespace TavinUtils::PostProcess {

class PostProcessUtils {
public:
    // The focus distance of the volume's depth of field (the parameter keeps its own lower bound).
    static void SetDepthOfField(engine::PostProcessVolume& ppv, float val);
    // The same on the volume on the camera's own object.
    static void SetDepthOfField(engine::Camera& cam, float val);
    // The vignette's intensity (the parameter keeps its own range).
    static void SetVignette(engine::PostProcessVolume& ppv, float val);
    static void SetVignette(engine::Camera& cam, float val);
};

}  // namespace TavinUtils::PostProcess
