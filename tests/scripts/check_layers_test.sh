#!/usr/bin/env bash
# Runs scripts/check-layers over a small tree of one include a file and checks that it names exactly the
# includes that break a layer rule. Usage: check_layers_test.sh PATH_TO_CHECK_LAYERS
set -uo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# file | included | the rule it breaks, or "-" where it keeps them
cases='
platform/core/world.cpp      | platform/core/object.hpp               | -
platform/core/world.cpp      | glm/glm.hpp                            | -
platform/core/world.cpp      | vector                                 | -
platform/core/log.cpp        | platform/store/storage.hpp             | platform/core uses only the standard library and glm
platform/core/log.cpp        | nlohmann/json.hpp                      | platform/core uses only the standard library and glm
platform/device/device.cpp   | platform/core/world.hpp                | -
platform/device/device.cpp   | platform/backend/web/web_vibration.hpp | only a backend includes a backend
platform/render/mesh.cpp     | GLES3/gl3.h                            | only a backend includes a backend
platform/backend/gl/a.cpp    | GLES3/gl3.h                            | -
platform/backend/gl/b.cpp    | platform/render/camera.hpp             | -
platform/backend/gl/c.cpp    | game/waves/enemy.hpp                   | the engine never includes the game, its content or its programs
platform/ui/text.cpp         | content/ui_parts.hpp                   | the engine never includes the game, its content or its programs
game/waves/enemy.cpp         | platform/render/mesh_renderer.hpp      | -
game/waves/spawner.cpp       | platform/backend/headless/headless_backend.hpp | game/ sees the engine only through its public headers, never a backend
game/ui/panel.cpp            | GLFW/glfw3.h                           | game/ sees the engine only through its public headers, never a backend
game/ui/menu.cpp             | platform/ui/text.cpp                   | game/ sees the engine only through its public headers, never a backend
content/main_scene.cpp       | platform/backend/gl/gl_renderer.hpp    | -
game/services/haptic.cpp     | game/flow/data_manager.hpp             | game/services sees only game/services
game/flow/level_manager.cpp  | game/waves/level_plan.hpp              | -
game/flow/level_manager.cpp  | game/ui/ui_manager.hpp                 | game/flow sees only game/flow, game/services and the level plan
game/waves/boss.cpp          | game/turrets/camera_manager.hpp        | -
content/main_scene.cpp       | game/flow/game_manager.hpp             | -
'

trim() {
    local text=$1
    text=${text#"${text%%[![:space:]]*}"}
    printf '%s' "${text%"${text##*[![:space:]]}"}"
}

expected=()
n=0
while IFS='|' read -r file included rule; do
    file=$(trim "$file") included=$(trim "$included") rule=$(trim "$rule")
    [[ -n $file ]] || continue
    n=$((n + 1))
    # One file a case, named after the case, so that each include has its own line to be reported at.
    path="$root/${file%.*}_$n.${file##*.}"
    mkdir -p "$(dirname "$path")"
    printf '// case %d\n#include "%s"\n' "$n" "$included" > "$path"
    [[ $rule == - ]] || expected+=("${path#"$root"/}:2: $included   ($rule)")
done <<< "$cases"

actual=$("$check" "$root")
status=$?
want=$(printf '%s\n' "${expected[@]}" | sort)
got=$(printf '%s\n' "$actual" | sort)
failed=0
if [[ $got != "$want" ]]; then
    echo "check-layers reported:"; echo "$got"
    echo "expected:"; echo "$want"
    failed=1
fi
if [[ $status != 1 ]]; then
    echo "check-layers exited $status with broken includes; expected 1"
    failed=1
fi

# A tree that keeps every rule passes without a word.
rm -rf "${root:?}"/*
mkdir -p "$root/platform/core" "$root/game/flow"
printf '#include <vector>\n#include "platform/core/object.hpp"\n' > "$root/platform/core/object.cpp"
printf '#include "platform/core/world.hpp"\n' > "$root/game/flow/flow.cpp"
if ! clean=$("$check" "$root") || [[ -n $clean ]]; then
    echo "a tree that keeps the rules did not pass quietly: $clean"
    failed=1
fi
exit "$failed"
