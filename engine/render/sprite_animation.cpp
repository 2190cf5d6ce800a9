/*
 * Builds animation clips and plays them by turning elapsed game time into a frame index. addClip()
 * stores clips, play() points current_ at one of them, update() moves index_ on, and draw() hands
 * the current frame to the Renderer. current_ points into clips_, so a change to that vector has
 * to be followed by a new lookup.
 */
#include "engine/render/sprite_animation.h"

#include "engine/render/renderer.h"

#include <algorithm>

namespace engine::render {

float AnimationClip::duration() const {
    // 6 frames at 12 per second last 0.5 seconds. A rate of zero or less gives 0, and update()
    // never advances such a clip.
    return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
}

AnimationClip AnimationClip::fromSprites(std::string name, std::span<const Sprite> sprites, float fps, bool loop) {
    AnimationClip clip{std::move(name), {}, fps, loop};
    clip.frames.reserve(sprites.size());
    for (const Sprite& s : sprites)
        clip.frames.push_back(AnimationFrame{s, 1.0f, 0.0f});
    return clip;
}

AnimationClip AnimationClip::wobble(std::string name, Sprite sprite, std::span<const float> scales,
                                    std::span<const float> rotationsDeg, float fps, bool loop) {
    AnimationClip clip{std::move(name), {}, fps, loop};
    // The 1 guarantees a frame even when both lists are empty. With 3 scales and 2 rotations there
    // are 3 frames, the last with rotation 0.
    const std::size_t n = std::max<std::size_t>({scales.size(), rotationsDeg.size(), 1});
    clip.frames.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        clip.frames.push_back(AnimationFrame{sprite, i < scales.size() ? scales[i] : 1.0f,
                                             i < rotationsDeg.size() ? rotationsDeg[i] : 0.0f});
    }
    return clip;
}

void SpriteAnimator::addClip(AnimationClip clip) {
    // Refusing empty clips lets currentFrame() index frames without a check and keeps size() - 1
    // from wrapping around.
    if (clip.frames.empty())
        return;
    // Copied before the vector changes, because current_ may dangle afterwards.
    const std::string playing = current_ ? current_->name : std::string{};
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    if (it != clips_.end())
        *it = std::move(clip);
    else
        clips_.push_back(std::move(clip));
    // The vector may have moved; find the playing clip again by name.
    if (current_) {
        current_ = findClip(playing);
        if (current_)
            index_ = std::min(index_, current_->frames.size() - 1);
    }
}

const AnimationClip* SpriteAnimator::findClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool SpriteAnimator::play(std::string_view name, bool restart) {
    const AnimationClip* clip = findClip(name);
    if (!clip)
        return false;
    // A finished clip does not count as playing, so asking for it again starts it over even
    // without restart.
    if (clip == current_ && !restart && !finished_)
        return true;
    current_ = clip;
    index_ = 0;
    elapsed_ = 0.0f;
    finished_ = false;
    return true;
}

void SpriteAnimator::update(float dt) {
    if (!current_ || finished_ || current_->framesPerSecond <= 0.0f)
        return;
    const float step = dt * speed_;
    // Written as a negation so NaN is rejected as well; a negative speed holds the frame instead
    // of playing backwards.
    if (!(step > 0.0f))
        return;
    const float frameTime = 1.0f / current_->framesPerSecond;
    const std::size_t count = current_->frames.size();
    elapsed_ += step;
    // One long step can pass several frames: at 10 frames per second, 0.25 seconds from frame 0
    // leads to frame 2 with about 0.05 left over for the next call.
    while (elapsed_ >= frameTime) {
        elapsed_ -= frameTime;
        if (index_ + 1 < count) {
            ++index_;
        } else if (current_->loop) {
            index_ = 0;
        } else {
            // Reached once the last frame has had its full time; index_ stays there, so that frame
            // continues to be drawn.
            finished_ = true;
            elapsed_ = 0.0f;
            return;
        }
    }
}

const AnimationFrame* SpriteAnimator::currentFrame() const {
    return current_ ? &current_->frames[index_] : nullptr;
}

std::string_view SpriteAnimator::currentClip() const {
    return current_ ? std::string_view(current_->name) : std::string_view{};
}

void SpriteAnimator::draw(Renderer& renderer, Vector2 centre, Vector2 size, float rotationDeg, Color tint) const {
    const AnimationFrame* f = currentFrame();
    if (!f)
        return;
    // Placed by its centre, so the frame's scale grows or shrinks the sprite evenly around that
    // point.
    renderer.drawSprite(f->sprite, centre, size * f->scale, rotationDeg + f->rotationDeg, tint);
}

} // namespace engine::render
