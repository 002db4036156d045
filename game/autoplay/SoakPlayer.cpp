/*
 * Plays one press-and-hold: press after a short look, read the gauge once it exists, and let go
 * when the needle reaches a chosen angle. Play moves through these stages by m_Dipped, m_Target
 * and m_Released, and does nothing after the release until Begin resets them. The target comes
 * from ReadBands, which lists the coloured arcs in sweep order, and GreenestBand, whose index the
 * skill's offset is counted from.
 */
#include "game/autoplay/SoakPlayer.h"
#include "game/screens/RoundGaugeView.h"
#include "game/soaking/SoakingView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Seconds the screen has to be up before the bot touches it.
constexpr double c_LookTime = 0.5;
// A dip whose gauge never shows is ended after this long.
constexpr double c_GiveUpAfter = 4.0;

} // namespace

bool SoakPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<SoakingView>() != nullptr; }

void SoakPlayer::Begin(const Sight& _Sight)
{
    m_UpSince = _Sight.GetTime();
    m_Dipped = m_Released = false;
    m_Target.reset();
    m_BandColour.clear();
}

float SoakPlayer::ScreenAngle(float _Degrees)
{
    // fmod leaves a value between -360 and 360 with its sign kept, so one correction is enough:
    // 270 becomes -90, -270 becomes 90 and -180 becomes 180.
    float angle = std::fmod(_Degrees, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle <= -180.0f) angle += 360.0f;
    return angle;
}

std::vector<SoakPlayer::Band> SoakPlayer::ReadBands(const GameObject& _Dial)
{
    std::vector<Band> arcs;
    for (const Image* image : _Dial.GetComponentsInChildren<Image>()) {
        if (image->m_Type != ImageType::FILLED || image->m_FillMethod != FillMethod::RADIAL_360 || !image->IsEnabled()) continue;
        // Filled clockwise from the top, turned by the element's own rotation.
        const float start = ScreenAngle(image->GetTransform()->GetEulerAngles().z);
        const float span = 360.0f * image->m_FillAmount;
        // An arc starting at 45 with a fill of 0.25 spans 90 degrees, so clockwise it ends at -45.
        // The end is not wrapped, which keeps the width a plain difference.
        arcs.push_back({start, image->m_FillClockwise ? start - span : start + span, image->GetDrawColor()});
    }
    // The dial's own arcs are told apart by width alone: with a widest arc of 360, just those
    // narrower than 180 are kept as bands. If the arcs are all equally wide, none is kept and the
    // list comes back empty.
    float widest = 0.0f;
    for (const Band& arc : arcs) widest = std::max(widest, std::abs(arc.from - arc.to));
    std::vector<Band> bands;
    for (const Band& arc : arcs) {
        if (std::abs(arc.from - arc.to) < widest * 0.5f) bands.push_back({std::max(arc.from, arc.to), std::min(arc.from, arc.to), arc.colour});
    }
    // Angles fall as the needle turns clockwise, so the largest start is met first.
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.from > b.from; });
    return bands;
}

// Scores green minus the stronger of red and blue: (0.2, 0.8, 0.3) gives 0.5, white gives 0. On a
// tie the earlier band wins. An empty list also returns 0, so callers have to rule that out first.
size_t SoakPlayer::GreenestBand(const std::vector<Band>& _Bands)
{
    size_t best = 0;
    float bestGreen = -2.0f;
    for (size_t i = 0; i < _Bands.size(); ++i) {
        const Color& c = _Bands[i].colour;
        const float green = c.g - std::max(c.r, c.b);
        if (green > bestGreen) {
            bestGreen = green;
            best = i;
        }
    }
    return best;
}

void SoakPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const double now = _Sight.GetTime();
    if (m_Released) return;
    if (!m_Dipped) {
        if (now - m_UpSince < c_LookTime || _Hand.IsBusy()) return;
        // Anywhere on the screen dips the cast: the middle, clear of the gauge.
        _Hand.Press(Vector2(_Sight.GetScreenSize().x * 0.5f, _Sight.GetScreenSize().y * 0.4f));
        m_Dipped = true;
        m_PressedAt = now;
        return;
    }
    const RoundGaugeView* gauge = nullptr;
    for (const RoundGaugeView* skin : FindObjectsOfType<RoundGaugeView>()) {
        if (skin->m_GaugeTr && skin->m_NeedleTr) gauge = skin;
    }
    if (!gauge) {
        // m_BandColour stays empty on this path, which is how Describe knows that no gauge was
        // read.
        if (now - m_PressedAt > c_GiveUpAfter) {
            _Hand.Release();
            m_Released = true;
        }
        return;
    }
    const float needle = ScreenAngle(gauge->m_NeedleTr->GetEulerAngles().z);
    // The target is drawn once per dip; rolling again each frame would make it jump about.
    if (!m_Target) {
        const std::vector<Band> bands = ReadBands(*gauge->m_GaugeTr->GetGameObject());
        if (bands.empty()) return;
        const size_t green = GreenestBand(bands);
        m_BandOffset = m_Skill.m_SoakBands[static_cast<size_t>(m_Dice.Range(0, static_cast<int>(m_Skill.m_SoakBands.size())))];
        // An offset past either end lands on the outermost band: with three bands, green at 1 and
        // an offset of 2, index 3 becomes 2.
        const int index = std::clamp(static_cast<int>(green) + m_BandOffset, 0, static_cast<int>(bands.size()) - 1);
        const Band& band = bands[static_cast<size_t>(index)];
        const float middle = (band.from + band.to) * 0.5f;
        const float half = (band.from - band.to) * 0.5f;
        // For a band from 40 to 20 the middle is 30 and the half 10, so a spread of 0.5 with a
        // roll of 1 aims at 35. A spread of up to 1 keeps the target inside the band.
        m_Target = middle + m_Dice.Range(-1.0f, 1.0f) * m_Skill.m_SoakAimSpread * half;
        m_BandColour = Sight::ColourName(band.colour);
    }
    // The needle sweeps clockwise: it has reached the target once its angle is below it.
    if (needle <= *m_Target || now - m_PressedAt > c_GiveUpAfter) {
        _Hand.Release();
        m_Released = true;
        m_ReleasedAngle = needle;
    }
}

std::string SoakPlayer::Describe() const
{
    if (!m_Released) return "no dip";
    if (m_BandColour.empty()) return "dipped, no gauge seen";
    std::string band = m_BandOffset == 0 ? "the green band" : std::to_string(std::abs(m_BandOffset)) + " band" + (std::abs(m_BandOffset) == 1 ? "" : "s") +
                                                                 (m_BandOffset < 0 ? " before" : " after") + " the green one";
    char text[160];
    std::snprintf(text, sizeof(text), "let go in %s (%s) with the needle at %.0f degrees", band.c_str(), m_BandColour.c_str(), m_ReleasedAngle);
    return text;
}

} // namespace Game
