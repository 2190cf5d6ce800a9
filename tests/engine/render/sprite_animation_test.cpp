/*
 * Checks how an animator picks a frame from accumulated time, for clips that loop and clips that
 * stop on their last frame. Clips are added first and then played by name; update() advances the
 * time and currentFrame() gives the frame to show, or null when no clip has been started.
 */
#include "engine/render/sprite_animation.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <array>

namespace {

using engine::render::AnimationClip;
using engine::render::Sprite;
using engine::render::SpriteAnimator;

AnimationClip threeFrames(bool loop) {
    // Frames are told apart by their scale; no texture is needed to step a clip.
    const std::array<float, 3> scales{1.0f, 2.0f, 3.0f};
    // At 10 frames per second a frame lasts 0.1 s and the whole clip 0.3 s.
    return AnimationClip::wobble("walk", Sprite{}, scales, {}, 10.0f, loop);
}

struct StepCase {
    float elapsed;
    std::size_t looping;
    std::size_t once;
    bool finished;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << "after " << c.elapsed << " s"; }

class AnimatorSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(AnimatorSteps, FrameFollowsElapsedGameTime) {
    const StepCase c = GetParam();
    SpriteAnimator loop;
    SpriteAnimator once;
    loop.addClip(threeFrames(true));
    once.addClip(threeFrames(false));
    ASSERT_TRUE(loop.play("walk"));
    ASSERT_TRUE(once.play("walk"));
    // Advance in 1/60 s steps like the frame loop does.
    const int steps = static_cast<int>(c.elapsed * 60.0f + 0.5f);
    for (int i = 0; i < steps; ++i) {
        loop.update(1.0f / 60.0f);
        once.update(1.0f / 60.0f);
    }
    EXPECT_EQ(loop.frameIndex(), c.looping);
    EXPECT_EQ(once.frameIndex(), c.once);
    EXPECT_EQ(once.isFinished(), c.finished);
    EXPECT_FALSE(loop.isFinished());
    // The scales run 1, 2, 3, so index + 1 identifies the frame itself and not just its number.
    EXPECT_FLOAT_EQ(loop.currentFrame()->scale, static_cast<float>(c.looping + 1));
}

// Apart from 0, the times sit in the middle of a frame, so rounding in the 1/60 s steps cannot tip
// them into a neighbour. At 1.05 s the loop is 0.15 s into its fourth round and shows frame 1,
// while the other clip has held frame 2 since it finished at 0.3 s.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSteps,
                         ::testing::Values(StepCase{0.0f, 0, 0, false}, StepCase{0.05f, 0, 0, false},
                                           StepCase{0.15f, 1, 1, false}, StepCase{0.25f, 2, 2, false},
                                           StepCase{0.35f, 0, 2, true}, StepCase{1.05f, 1, 2, true}), test_names::Printed{});

TEST(SpriteAnimator, PlayByNameRestartsOnlyWhenAsked) {
    SpriteAnimator a;
    a.addClip(threeFrames(true));
    // Two rotations and no scales still make two frames, with scale 1 filled in.
    a.addClip(AnimationClip::wobble("idle", Sprite{}, {}, std::array<float, 2>{-5.0f, 5.0f}, 4.0f));
    EXPECT_FALSE(a.play("swim"));
    EXPECT_EQ(a.currentFrame(), nullptr);

    a.play("walk");
    a.update(0.15f);
    // Playing the current clip again without the restart flag keeps its time, so a caller may
    // repeat the request on each frame.
    a.play("walk");
    EXPECT_EQ(a.frameIndex(), 1u);
    a.play("walk", true);
    EXPECT_EQ(a.frameIndex(), 0u);

    a.play("idle");
    EXPECT_EQ(a.currentClip(), "idle");
    EXPECT_FLOAT_EQ(a.currentFrame()->rotationDeg, -5.0f);
    EXPECT_FLOAT_EQ(a.currentFrame()->scale, 1.0f);
    a.setSpeed(2.0f);
    a.update(0.125f); // 0.25 s at double speed: one frame at 4 fps
    EXPECT_FLOAT_EQ(a.currentFrame()->rotationDeg, 5.0f);
}

TEST(SpriteAnimator, ReplacingTheCurrentClipKeepsItPlaying) {
    SpriteAnimator a;
    a.addClip(threeFrames(true));
    a.play("walk");
    // 0.25 s is frame 2, an index that the replacement with its single frame does not have.
    a.update(0.25f);
    a.addClip(AnimationClip::wobble("walk", Sprite{}, std::array<float, 1>{7.0f}, {}, 10.0f));
    ASSERT_NE(a.currentFrame(), nullptr);
    EXPECT_EQ(a.frameIndex(), 0u); // clamped into the shorter clip
    EXPECT_FLOAT_EQ(a.currentFrame()->scale, 7.0f);
}

} // namespace
