// Bakes the skin of every kind of character the game's scenes hold into <assets>/skins, so a level
// loads its characters' skins instead of melting them while it starts.
//   qm_bakeskins ASSET_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "GameComponents.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/CharacterKindFile.hpp"
#include "platform/render/Rig.hpp"
#include "platform/runtime/GameServices.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_bakeskins ASSET_DIR\n");
        return 2;
    }
    Application::SetAssetsPath(argv[1]);
    RegisterPlatformComponents();
    RegisterGameComponents();
    Engine engine;
    const fs::path out = fs::path(argv[1]) / "skins";
    // Skins of kinds no scene holds any more go with the old bake.
    fs::remove_all(out);
    fs::create_directories(out);
    std::set<uint64_t> baked;
    for (const auto& entry : fs::directory_iterator(fs::path(argv[1]) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        const auto scene = SceneLoader::Load(entry.path().stem().string(), error);
        // Its characters are then made when the game first draws them; the scene's own tests say why.
        if (!scene) {
            std::fprintf(stderr, "qm_bakeskins: %s left out: %s\n", entry.path().filename().c_str(), error.c_str());
            continue;
        }
        for (GameObject* go : scene->AllObjects()) {
            const Transform* body = go->GetComponent<Rig>() ? go->transform().Find("Body") : nullptr;
            if (!body) continue;
            BodyNodes nodes;
            nodes.Collect(*body);
            const CharacterLook* look = CharacterLooks::Shared().For(go->tag, go->name);
            const uint64_t key = nodes.Key(look);
            if (!baked.insert(key).second) continue;
            std::ofstream file(CharacterKindFile::PathOf(key), std::ios::binary);
            file << CharacterKindFile::Encode(CharacterKind::Build(nodes, look));
            if (!file) {
                std::fprintf(stderr, "qm_bakeskins: cannot write %s\n", CharacterKindFile::PathOf(key).c_str());
                return 1;
            }
        }
    }
    std::printf("baked %zu kinds of character\n", baked.size());
    return 0;
}
