#pragma once
// Sprite animation clips: a named list of frames, each a sprite with an optional scale and rotation, so a clip can
// be a flip-book or one sprite that wobbles. SpriteAnimator plays clips on game time.
#include "engine/math/vector.h"
#include "engine/render/texture.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class Renderer;

/// One frame: what to draw and how to distort it relative to the drawn size and rotation.
struct AnimationFrame {
    Sprite sprite;
    float scale = 1.0f;       ///< Multiplies the drawn size.
    float rotationDeg = 0.0f; ///< Added to the drawn rotation (clockwise on screen).
};

/// A named sequence of frames shown at `framesPerSecond`, once or looping.
struct AnimationClip {
    std::string name;
    std::vector<AnimationFrame> frames;
    float framesPerSecond = 10.0f;
    bool loop = true;

    /// Seconds for one pass over all frames.
    [[nodiscard]] float duration() const;
    /// Flip-book clip: one frame per sprite.
    [[nodiscard]] static AnimationClip fromSprites(std::string name, std::span<const Sprite> sprites, float fps,
                                                   bool loop = true);
    /// One sprite wobbling: frame i uses scales[i] and rotations[i]; the shorter list is padded with 1 / 0.
    [[nodiscard]] static AnimationClip wobble(std::string name, Sprite sprite, std::span<const float> scales,
                                              std::span<const float> rotationsDeg, float fps, bool loop = true);
};

/// Holds clips by name and plays one at a time. Time only moves through update(), so game time (and its time
/// scale) drives it. Playing and updating allocate nothing.
class SpriteAnimator {
public:
    /// Adds `clip`, replacing one with the same name. Clips without frames are ignored.
    void addClip(AnimationClip clip);
    /// Starts the clip called `name` from its first frame; if it is already playing, keeps going unless `restart`.
    /// Returns false (and changes nothing) when there is no such clip.
    bool play(std::string_view name, bool restart = false);
    void stop() { current_ = nullptr; }
    /// Advances by `dt` seconds times speed(). A non-looping clip stops on its last frame and reports finished.
    void update(float dt);

    void setSpeed(float speed) { speed_ = speed; }
    [[nodiscard]] float speed() const { return speed_; }
    /// The frame to draw now, or null when nothing plays.
    [[nodiscard]] const AnimationFrame* currentFrame() const;
    [[nodiscard]] std::size_t frameIndex() const { return index_; }
    [[nodiscard]] bool isPlaying() const { return current_ != nullptr && !finished_; }
    [[nodiscard]] bool isFinished() const { return finished_; }
    /// Name of the current clip; empty when nothing plays.
    [[nodiscard]] std::string_view currentClip() const;
    [[nodiscard]] const AnimationClip* findClip(std::string_view name) const;

    /// Draws the current frame centred at `centre` with `size` and `rotationDeg`, both distorted by the frame.
    void draw(Renderer& renderer, Vector2 centre, Vector2 size, float rotationDeg = 0.0f, Color tint = {}) const;

private:
    std::vector<AnimationClip> clips_;
    const AnimationClip* current_ = nullptr;
    std::size_t index_ = 0;
    float elapsed_ = 0.0f; // seconds into the current frame
    float speed_ = 1.0f;
    bool finished_ = false;
};

} // namespace engine::render
