/*
 * Checks when renderers share a material and when one gets a copy of its own, then how materials
 * and shaders load from JSON. In the first fixture a renderer is given a shared material,
 * GetMaterial puts a private copy in its slot, and edits made through one handle are looked for
 * through the others. The second fixture writes small shader and material files into a folder of
 * its own and starts the runtime there. Its tests write a file, load it by path without extension,
 * then check the values or the error text, so a file has to be on disk before the Load that reads
 * it.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "tests/support/RuntimeFixture.h"

using namespace Engine;

namespace {

class MaterialTest : public TestSupport::RuntimeFixture {
protected:
    // Load hands back the same object for the same path, which the Steel test relies on when it
    // reads a changed value through a second Load. An edit made straight to the returned material
    // therefore reaches its other users.
    std::shared_ptr<Material> Asset(const std::string& _Name) { return GetRuntime().GetAssets().Load<Material>("Materials/RenderTest/" + _Name); }
};

TEST_F(MaterialTest, GetMaterialMakesOneOwnCopyAndLeavesTheSharedOneAlone)
{
    auto steel = Asset("Steel");
    const Color original = steel->GetColor();
    MeshRenderer* first = GameObject::Create("A")->AddComponent<MeshRenderer>();
    MeshRenderer* second = GameObject::Create("B")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(steel);
    second->SetSharedMaterial(steel);

    auto own = first->GetMaterial();
    // ASSERT rather than EXPECT, because own is dereferenced below.
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, steel);
    EXPECT_EQ(first->GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(first->GetSharedMaterial(), own) << "the copy takes the slot";
    EXPECT_EQ(own->GetName(), "Steel (Instance)");
    // Red goes to the copy. The next two checks fail if the copy still shares its values with
    // Steel, or if the second renderer was moved to the copy as well.
    own->SetColor(ColorRed);
    EXPECT_EQ(steel->GetColor(), original);
    EXPECT_EQ(second->GetSharedMaterial(), steel);

    // Editing the shared material reaches every renderer still using it.
    second->GetSharedMaterial()->SetFloat("_Smoothness", 0.1f);
    EXPECT_FLOAT_EQ(steel->GetFloat("_Smoothness"), 0.1f);
    EXPECT_FLOAT_EQ(GetRuntime().GetAssets().Load<Material>("Materials/RenderTest/Steel")->GetFloat("_Smoothness"), 0.1f);
}

TEST_F(MaterialTest, AssigningAMaterialAgainMeansTheNextGetCopiesIt)
{
    auto gold = Asset("Gold");
    MeshRenderer* renderer = GameObject::Create()->AddComponent<MeshRenderer>();
    renderer->SetMaterial(gold);
    auto firstCopy = renderer->GetMaterial();
    // Assigning ends the slot's ownership even though gold was assigned before, so the next get
    // has to copy again instead of returning the first copy.
    renderer->SetMaterial(gold);
    auto secondCopy = renderer->GetMaterial();
    EXPECT_NE(firstCopy, secondCopy);
    EXPECT_NE(secondCopy, gold);
    // An own copy assigned back is owned again only after the next get copies it.
    renderer->SetMaterial(firstCopy);
    // Ownership depends on what was copied since the last assignment, not on where a material came
    // from: firstCopy was made by this renderer, yet once assigned it counts as shared.
    EXPECT_NE(renderer->GetMaterial(), firstCopy);
}

TEST_F(MaterialTest, EverySlotGetsItsOwnCopyAndNoMaterialStaysNone)
{
    auto iron = Asset("Iron");
    MeshRenderer* renderer = GameObject::Create()->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
    // The same material twice and one empty slot. Copying once per distinct material would make
    // copies[0] and copies[1] equal.
    renderer->SetSharedMaterials({iron, iron, nullptr});
    const auto copies = renderer->GetMaterials();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_NE(copies[0], iron);
    EXPECT_NE(copies[1], iron);
    EXPECT_NE(copies[0], copies[1]) << "one copy per slot";
    EXPECT_EQ(copies[2], nullptr);
    EXPECT_EQ(renderer->GetMaterials(), copies);
}

TEST_F(MaterialTest, TemplateCopiesShareMaterialsUntilOneAsksForItsOwn)
{
    auto copper = Asset("Copper");
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<MeshRenderer>()->SetSharedMaterial(copper);
    // Gives the original an owned, red copy first, so the object is cloned while its slot holds an
    // owned material and not the plain asset.
    original->GetComponent<MeshRenderer>()->GetMaterial()->SetColor(ColorRed);
    const auto originalOwn = original->GetComponent<MeshRenderer>()->GetSharedMaterial();

    GameObject* copy = Instantiate(*original);
    MeshRenderer* renderer = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetSharedMaterial(), originalOwn) << "a copy starts with the same material";
    // Ownership must not travel with Instantiate. If it did, this get would return originalOwn,
    // and an edit here would recolour the original too.
    auto copied = renderer->GetMaterial();
    EXPECT_NE(copied, originalOwn) << "but the original's own copy is not the copy's own";
    EXPECT_EQ(copied->GetColor(), ColorRed);
}

TEST_F(MaterialTest, TrailMaterialsFollowTheSameRules)
{
    auto trail = Asset("SparkTrail");
    auto* renderer = GameObject::Create()->AddComponent<ParticleSystemRenderer>();
    renderer->SetTrailMaterial(trail);
    auto own = renderer->GetTrailMaterial();
    EXPECT_NE(own, trail);
    own->SetColor("_TintColor", ColorRed);
    EXPECT_NE(trail->GetColor("_TintColor"), ColorRed);
    EXPECT_EQ(renderer->GetTrailMaterial(), own);
}

TEST_F(MaterialTest, ValuesReadBackAndUnsetOnesComeFromTheShader)
{
    // Built straight from a shader with no material file, so the first reads have to come from the
    // shader's declared defaults.
    Material material(Shader::Find("Forge/Lit"));
    EXPECT_EQ(material.GetColor(), ColorWhite) << "the shader's default";
    EXPECT_FLOAT_EQ(material.GetFloat("_Smoothness"), 0.5f);
    EXPECT_EQ(material.GetColor("_Unknown"), ColorClear);
    EXPECT_TRUE(material.HasProperty("_Metallic"));
    EXPECT_FALSE(material.HasProperty("_Unknown"));
    // Setting a value from code adds the name even if the shader does not declare it. A material
    // file is stricter: an undeclared name there is an error, as the _Colour case below shows.
    material.SetFloat("_Unknown", 2.0f);
    EXPECT_TRUE(material.HasProperty("_Unknown"));

    EXPECT_EQ(material.GetMainTextureScale(), Vector2(1.0f));
    material.SetMainTextureOffset({0.25f, -3.0f});
    material.SetMainTextureScale({2.0f, 4.0f});
    EXPECT_EQ(material.GetMainTextureOffset(), Vector2(0.25f, -3.0f));
    // Scale sits in x and y, offset in z and w: scale (2, 4) and offset (0.25, -3) pack into (2,
    // 4, 0.25, -3).
    EXPECT_EQ(material.GetTextureScaleOffset("_MainTex"), Vector4(2.0f, 4.0f, 0.25f, -3.0f));
    EXPECT_EQ(material.GetRenderQueue(), RenderQueue::GEOMETRY);
    material.SetRenderQueue(3100);
    EXPECT_EQ(material.GetRenderQueue(), 3100);
}

class MaterialFileTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        // The shader declares one property of each type. The declared type decides how a
        // material's value is read, which is why "bright" for the float _Glow is rejected later.
        m_Assets.Write("Shaders/Test/Plain.json", R"({"properties": {"_Color": ["color", "#FF0000"], "_Glow": ["float", 2],
            "_MainTex": ["texture", "white"], "_Direction": ["vector", [0, 0, 1, 0]]}, "passes": [{"program": "Test/Plain.glsl"}]})");
        m_Assets.Write("Shaders/Test/Plain.glsl", "#include \"Test/Part.glsl\"\nvoid main() {}\n");
        // A marker text: finding it in the pass source shows that the include line was replaced by
        // this file's content.
        m_Assets.Write("Shaders/Test/Part.glsl", "// the part\n");
        StartRuntime(m_Assets.Path());
    }
    // Overwrites the same file on each call and loads it again, so the cases rely on a failed load
    // leaving nothing behind for that path. Exceptions other than AssetError are not caught here.
    std::string LoadError(const std::string& _Text)
    {
        m_Assets.Write("Materials/Broken.json", _Text);
        try {
            GetRuntime().GetAssets().Load<Material>("Materials/Broken");
        } catch (const AssetError& error) {
            return error.what();
        }
        return "";
    }
    TestSupport::TempDir m_Assets;
};

TEST_F(MaterialFileTest, PropertiesAreReadAsTheShaderDeclaresThem)
{
    m_Assets.Write("Pictures/Dot.png", "");
    // A hex colour without alpha reads as opaque: #00FF00 becomes (0, 1, 0, 1). _MainTex gives
    // scale and offset but no texture, which the object form allows.
    m_Assets.Write("Materials/Good.json", R"({"shader": "Test/Plain", "_Color": "#00FF00", "_Glow": 3.5, "_Direction": [1, 2, 3, 4],
        "_MainTex": {"scale": [2, 2], "offset": [0.5, 0]}, "renderQueue": 2100})");
    auto material = GetRuntime().GetAssets().Load<Material>("Materials/Good");
    EXPECT_EQ(material->GetName(), "Good");
    EXPECT_EQ(material->GetShader()->GetName(), "Test/Plain");
    EXPECT_EQ(material->GetColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 3.5f);
    EXPECT_EQ(material->GetVector("_Direction"), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(material->GetTextureScaleOffset("_MainTex"), Vector4(2.0f, 2.0f, 0.5f, 0.0f));
    EXPECT_EQ(material->GetRenderQueue(), 2100);
    EXPECT_NE(material->GetShader()->GetPasses()[0].source.find("// the part"), std::string::npos) << "includes are spliced in";
}

TEST_F(MaterialFileTest, APictureMeantToTileRepeats)
{
    std::filesystem::create_directories(m_Assets.Path() / "Textures");
    Texture::Solid(ColorWhite)->SavePng(m_Assets.Path() / "Textures" / "Folds.png");
    m_Assets.Write("Materials/Tiled.json", R"({"shader": "Test/Plain", "_MainTex": {"texture": "@Textures/Folds.png", "repeat": true, "scale": [3, 1]}})");
    // Written before its picture exists, which works because the path is not followed until the
    // material is loaded. Using a second picture keeps the two wrap modes from meeting on one
    // texture.
    m_Assets.Write("Materials/Once.json", R"({"shader": "Test/Plain", "_MainTex": {"texture": "@Textures/Once.png"}})");
    Texture::Solid(ColorWhite)->SavePng(m_Assets.Path() / "Textures" / "Once.png");
    auto tiled = GetRuntime().GetAssets().Load<Material>("Materials/Tiled");
    ASSERT_NE(tiled->GetTexture("_MainTex").picture, nullptr);
    EXPECT_EQ(tiled->GetTexture("_MainTex").picture->GetWrap(), WrapMode::REPEAT) << "scrolled or scaled up, it tiles";
    auto once = GetRuntime().GetAssets().Load<Material>("Materials/Once");
    EXPECT_EQ(once->GetTexture("_MainTex").picture->GetWrap(), WrapMode::CLAMP) << "a picture shown once keeps its edges";
}

TEST_F(MaterialFileTest, MistakesNameTheFileAndTheField)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected string is just a part of the message. The missing picture and missing shader
    // cases stop at the field name, which leaves the rest of the wording free.
    const Case cases[] = {
        {R"({"shader": "Test/Plain", "_Colour": "#FFFFFF"})", "Materials/Broken.json: _Colour: the shader Test/Plain has no property _Colour"},
        {R"({"shader": "Test/Plain", "_Glow": "bright"})", "Materials/Broken.json: _Glow: expected a number"},
        {R"({"shader": "Test/Plain", "_MainTex": "@Pictures/Missing.png"})", "Materials/Broken.json: _MainTex"},
        {R"({"shader": "Test/Missing"})", "Materials/Broken.json: shader"},
        {R"({"_Color": "#FFFFFF"})", "a material names its \"shader\""},
        {R"({"shader": "Test/Plain", "_MainTex": {"repeat": "yes"}})", "Materials/Broken.json: _MainTex.repeat: expected true or false"},
    };
    // The LoadError after << is evaluated just when the check fails, so a passing case loads once.
    for (const Case& test : cases) EXPECT_NE(LoadError(test.text).find(test.expected), std::string::npos) << test.text << " gave: " << LoadError(test.text);
}

TEST_F(MaterialFileTest, ShaderMistakesNameTheShaderFile)
{
    m_Assets.Write("Shaders/Test/NoProgram.json", R"({"passes": [{"program": "Test/Nowhere.glsl"}]})");
    m_Assets.Write("Shaders/Test/BadBlend.json", R"({"passes": [{"program": "Test/Plain.glsl", "blend": "SCREEN"}]})");
    m_Assets.Write("Shaders/Test/BadType.json", R"({"properties": {"_X": ["colour", "#FFFFFF"]}, "passes": [{"program": "Test/Plain.glsl"}]})");
    auto error = [&](const std::string& _Path) -> std::string {
        try {
            GetRuntime().GetAssets().Load<Shader>(_Path);
        } catch (const AssetError& failure) {
            return failure.what();
        }
        return "";
    };
    // Program paths count from the Shaders folder, so Test/Nowhere.glsl is reported as
    // Shaders/Test/Nowhere.glsl.
    EXPECT_NE(error("Shaders/Test/NoProgram").find("Shaders/Test/NoProgram.json: passes[0].program: program file Shaders/Test/Nowhere.glsl not found"), std::string::npos);
    EXPECT_NE(error("Shaders/Test/BadBlend").find("Shaders/Test/BadBlend.json: passes[0].blend: unknown value \"SCREEN\""), std::string::npos);
    EXPECT_NE(error("Shaders/Test/BadType").find("properties._X: unknown property type \"colour\""), std::string::npos);
    // From Shaders this path climbs to Materials/Good.json, which this test does not write. The
    // folder check therefore has to come before the search for the file, or the message would be
    // "not found".
    m_Assets.Write("Shaders/Test/Escape.json", R"({"passes": [{"program": "../Materials/Good.json"}]})");
    EXPECT_NE(error("Shaders/Test/Escape").find("is outside the Shaders folder"), std::string::npos);
}

} // namespace
