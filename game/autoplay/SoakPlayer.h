#pragma once
// SoakPlayer: the quench. It touches the screen to dip the cast, watches the gauge's needle
// sweep over the coloured bands and lets go inside the band its skill aims for, counted from
// the green one (the band every gauge marks as the best).

#include "game/autoplay/PhasePlayer.h"

#include <optional>

namespace Game {

class SoakPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

    // One coloured band of a gauge as drawn: the arc from the needle's way in to its way out
    // (screen angles in degrees, counter-clockwise from straight up; the needle sweeps
    // clockwise, so `from` is the larger one).
    struct Band {
        float from = 0.0f;
        float to = 0.0f;
        Color colour{1.0f};
    };
    // The bands a gauge draws under _Dial: its radial fills but the dial's own, wider, arcs; in
    // the order the needle meets them.
    static std::vector<Band> ReadBands(const GameObject& _Dial);
    // The band with the greenest colour.
    static size_t GreenestBand(const std::vector<Band>& _Bands);
    // A screen angle in (-180, 180].
    static float ScreenAngle(float _Degrees);

private:
    double m_UpSince = 0.0;
    bool m_Dipped = false;
    bool m_Released = false;
    double m_PressedAt = 0.0;
    std::optional<float> m_Target; // the needle angle to let go at
    std::string m_BandColour;
    int m_BandOffset = 0;
    float m_ReleasedAngle = 0.0f;
};

} // namespace Game
