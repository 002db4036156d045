// Where the worked object stands on the screen when it is shown to the player: at a failed check,
// in front of the camera above the precision card, and on the success screen, spinning between
// its two cards. Every level's object, on the shortest and the tallest portrait screens the game
// is made for, must be whole on the screen and clear of the cards.

#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/PassiveManager.h"
#include "game/screens/SuccessView.h"
#include "game/screens/ValidationView.h"
#include "game/validation/ValidationManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FixedScores.h"
#include "tests/support/GameSceneFixture.h"

#include <algorithm>
#include <limits>

using namespace Game;

namespace {

// The object's outline on the screen: the box around its meshes' vertices, in pixels.
struct ScreenBox {
    Vector2 min{std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest()};
    bool Overlaps(const Rect& _Rect) const { return min.x < _Rect.x + _Rect.width && max.x > _Rect.x && min.y < _Rect.y + _Rect.height && max.y > _Rect.y; }
};

std::string Span(float _Min, float _Max) { return std::to_string(static_cast<int>(_Min)) + ".." + std::to_string(static_cast<int>(_Max)); }
std::string Describe(const ScreenBox& _Box) { return "x " + Span(_Box.min.x, _Box.max.x) + ", y " + Span(_Box.min.y, _Box.max.y); }
std::string Describe(const Rect& _Rect) { return Describe(ScreenBox{_Rect.Min(), _Rect.Max()}); }

// The plates as drawn (what holds them, the tongs and clamps, may reach past the edges).
ScreenBox Project(const MetalObject_Container& _Object, const Camera& _Camera)
{
    ScreenBox box;
    for (const Ref<MetalObject>& plate : _Object.m_Objects) {
        const MeshRenderer* renderer = MetalObject_Mesh::Of(*plate).m_MeshRenderer.Get();
        const Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
        if (!mesh) continue;
        const Matrix4x4& toWorld = renderer->GetTransform()->LocalToWorldMatrix();
        for (const Vector3& vertex : mesh->GetVertices()) {
            const Vector3 screen = _Camera.WorldToScreenPoint(Vector3(toWorld * Vector4(vertex, 1.0f)));
            box.min = glm::min(box.min, Vector2(screen));
            box.max = glm::max(box.max, Vector2(screen));
        }
    }
    return box;
}

struct Screen {
    const char* name;
    glm::ivec2 size;
};

// Portrait phones run from 9:16 to 9:21.
const Screen c_Screens[] = {{"9x16", {1080, 1920}}, {"9x21", {1080, 2520}}};

struct FramingCase {
    int level;
    Screen screen;
};

std::vector<FramingCase> EveryLevelOnEveryScreen()
{
    std::vector<FramingCase> cases;
    for (int level = 1; level <= 12; ++level) {
        for (const Screen& screen : c_Screens) cases.push_back({level, screen});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<FramingCase>& _Info)
{
    return "Level" + std::to_string(_Info.param.level) + "_" + _Info.param.screen.name;
}

} // namespace

class ObjectFraming : public TestSupport::GameSceneFixture, public ::testing::WithParamInterface<FramingCase> {
protected:
    void SetUp() override
    {
        StartRuntime(FORGE_ASSETS_DIR, 0, GetParam().screen.size);
        LoadGameScene(GetParam().level);
        ASSERT_TRUE(m_Game);
        m_Level = m_Game->m_CurrentLevel.get();
        m_Game->m_Metals.assign(static_cast<size_t>(m_Level->m_PouringCount), Resources::Load<MetalData>("Metals/Iron"));
        SetSceneControllersAside();
    }
    // Every phase scores _Score but those of the check that is to fail, which score 0.3.
    void Scores(float _Score, std::initializer_list<ScoredPhase> _Failing)
    {
        for (int slot = 0; slot <= static_cast<int>(ScoredPhase::SWORD_END); ++slot) {
            const auto phase = static_cast<ScoredPhase>(slot);
            FixedScore(phase, std::find(_Failing.begin(), _Failing.end(), phase) != _Failing.end() ? 0.3f : _Score);
        }
    }
    // The level played from the end of the pour: the object built, carried through the quench and
    // the phases, each worked phase ended after two seconds, until the game enters _Phase. (A
    // failed check enters VALIDATION inside the change to PRE_VALIDATION, the phase recorded.)
    bool PlayUntil(GamePhase _Phase)
    {
        FSMManager& fsm = *FSMManager::Instance();
        bool entered = false;
        EventSubscription watch = FSMManager::onGamePhaseChanged().SubscribeScoped([&](GamePhase, GamePhase _New) { entered = entered || _New == _Phase; });
        fsm.ChangePhase(GamePhase::SOAKING_TRANSITION);
        GamePhase playing = fsm.CurrentPhase();
        int playedFor = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            if (entered) return true;
            const GamePhase phase = fsm.CurrentPhase();
            playedFor = phase == playing ? playedFor + 1 : 0;
            playing = phase;
            if (playedFor < 120) {
                RunFrames(1);
                continue;
            }
            if (phase == GamePhase::SOAKING) fsm.ChangePhase(GamePhase::POURING_TO_PASSIVE);
            else if (phase == GamePhase::FORGE) m_Game->OnForgingDone();
            else if (phase == GamePhase::CUT) m_Game->OnCuttingDone();
            else if (phase == GamePhase::BORDER) m_Game->OnBorderingDone();
            else if (phase == GamePhase::END_KEY || phase == GamePhase::END_SHIELD || phase == GamePhase::END_SWORD) m_Game->OnSuccess();
            RunFrames(1);
        }
        ADD_FAILURE() << "the game is at " << EnumName(fsm.CurrentPhase()) << ", not at " << EnumName(_Phase);
        return false;
    }
    // Lets the camera and the object finish their moves.
    void Settle() { RunFrames(90); }
    const MetalObject_Container& Object() { return *PassiveManager::Instance()->m_Container; }
    const Camera& MainCam() { return *Camera::GetMain(); }
    Vector2 ScreenSize() const { return Vector2(GetParam().screen.size); }
    Rect ScreenRectOf(const Component& _View, const char* _Path)
    {
        const Transform* child = _View.GetTransform()->Find(_Path);
        EXPECT_TRUE(child) << _Path;
        return child ? dynamic_cast<const RectTransform*>(child)->GetScreenRect() : Rect{};
    }
    void ExpectOnScreen(const ScreenBox& _Box, const char* _When)
    {
        EXPECT_GE(_Box.min.x, 0.0f) << _When << ": " << Describe(_Box);
        EXPECT_GE(_Box.min.y, 0.0f) << _When << ": " << Describe(_Box);
        EXPECT_LE(_Box.max.x, ScreenSize().x) << _When << ": " << Describe(_Box);
        EXPECT_LE(_Box.max.y, ScreenSize().y) << _When << ": " << Describe(_Box);
    }
    // A failed check: the object is shown above the precision card.
    void ExpectShownAboveTheCard(const char* _Check)
    {
        // The failure screen may have come up meanwhile: the object and the card stay under it.
        Settle();
        const ScreenBox box = Project(Object(), MainCam());
        ExpectOnScreen(box, _Check);
        const Rect card = ScreenRectOf(*ValidationView::Instance(), "Card");
        EXPECT_FALSE(box.Overlaps(card)) << _Check << ": object " << Describe(box) << ", card " << Describe(card);
    }

    const LevelData* m_Level = nullptr;
};

TEST_P(ObjectFraming, AFailedForgingShowsTheWholeObjectAboveThePrecisionCard)
{
    if (!m_Level->m_HasForging) GTEST_SKIP() << "no forging";
    Scores(1.0f, {ScoredPhase::SOAKING, ScoredPhase::FORGING});
    ASSERT_TRUE(PlayUntil(GamePhase::VALIDATION));
    ExpectShownAboveTheCard("after forging");
}

TEST_P(ObjectFraming, AFailedLastCheckShowsTheWholeObjectAboveThePrecisionCard)
{
    if (!m_Level->m_HasCutting && !m_Level->m_HasBordering) GTEST_SKIP() << "no cutting or bordering";
    // Without forging the quench is judged with the cutting and the bordering.
    Scores(1.0f, {ScoredPhase::CUTTING, ScoredPhase::BORDERING, m_Level->m_HasForging ? ScoredPhase::CUTTING : ScoredPhase::SOAKING});
    ASSERT_TRUE(PlayUntil(GamePhase::VALIDATION));
    ExpectShownAboveTheCard("after cutting and bordering");
}

TEST_P(ObjectFraming, TheFinishedObjectSpinsBetweenTheCardsOfTheSuccessScreen)
{
    if (m_Level->m_HasKeyEnd) GTEST_SKIP() << "a key stays in its chest";
    Scores(1.0f, {});
    ASSERT_TRUE(PlayUntil(GamePhase::SUCCESS));
    Settle();
    const SuccessView& view = *SuccessView::Instance();
    const Rect top = ScreenRectOf(view, "Top");
    const Rect bottom = ScreenRectOf(view, "Bottom");
    // A turn seen at twelve moments: a wide object is widest at one of them.
    const int steps = static_cast<int>(std::ceil(ValidationManager::Instance()->m_RotationDuration * 60.0f / 12.0f));
    for (int moment = 0; moment < 12; ++moment) {
        const ScreenBox box = Project(Object(), MainCam());
        const std::string when = "spinning, moment " + std::to_string(moment);
        ExpectOnScreen(box, when.c_str());
        EXPECT_FALSE(box.Overlaps(top)) << when << ": object " << Describe(box) << ", top card " << Describe(top);
        EXPECT_FALSE(box.Overlaps(bottom)) << when << ": object " << Describe(box) << ", bottom card " << Describe(bottom);
        RunFrames(steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ObjectFraming, ::testing::ValuesIn(EveryLevelOnEveryScreen()), CaseName);
