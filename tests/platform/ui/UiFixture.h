#pragma once
// A runtime on a one-scene project whose scene is the test's interface.

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <string>

namespace TestSupport {

class UiFixture : public RuntimeFixture {
protected:
    void SetUp() override {}

    // _Objects is the scene's object list (JSON); extra asset files may be written first.
    void LoadInterface(const std::string& _Objects, int _Width = 1080, int _Height = 1920)
    {
        m_Assets.Write("ProjectSettings.json", R"({"scenes": ["Scenes/Ui.json"]})");
        m_Assets.Write("Scenes/Ui.json", "{\"objects\": " + _Objects + "}");
        StartRuntime(m_Assets.Path());
        GetRuntime().GetWorld().SetScreenSize(_Width, _Height);
        GetRuntime().LoadScene(0);
    }

    Engine::GameObject& Object(const std::string& _Path)
    {
        const size_t slash = _Path.find('/');
        for (Engine::GameObject* root : GetRuntime().GetWorld().GetActiveScene().GetRootObjects()) {
            if (root->GetName() != _Path.substr(0, slash)) continue;
            if (slash == std::string::npos) return *root;
            if (Engine::Transform* found = root->GetTransform()->Find(_Path.substr(slash + 1))) return *found->GetGameObject();
        }
        throw std::runtime_error("no object " + _Path);
    }
    Engine::RectTransform& Rect(const std::string& _Path) { return dynamic_cast<Engine::RectTransform&>(*Object(_Path).GetTransform()); }
    Engine::UiSystem& Ui() { return GetRuntime().GetUi(); }

    // One frame with the pointer going down or up at a pixel.
    void Press(float _X, float _Y)
    {
        GetRuntime().GetInput().PushPointerDown({_X, _Y});
        RunFrames(1);
    }
    void Release(float _X, float _Y)
    {
        GetRuntime().GetInput().PushPointerUp({_X, _Y});
        RunFrames(1);
    }

    TempDir m_Assets;
};

} // namespace TestSupport
