/*
 * Makes the interface's classes known to the engine in one call: the components go to the type
 * registry, and sprites and fonts each get a loader function in the asset database.
 */
#include "platform/ui/UiTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PictureRasterizer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Engine {

void RegisterUiTypes()
{
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
    TypeRegistry::Register<VerticalLayoutGroup>();
    TypeRegistry::Register<LayoutElement>();

    // Loaders are chosen by asset type, not by component: Sprite is what an Image shows, Font what
    // a Text is set in.
    AssetDatabase::RegisterLoader<Sprite>(LoadPictureAsset);
    AssetDatabase::RegisterLoader<Font>(LoadFontAsset);
}

} // namespace Engine
