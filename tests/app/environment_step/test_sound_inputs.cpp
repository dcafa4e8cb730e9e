// What the frame tells the sound engine, on OpenAL Soft's null backend: the
// rain under a roof, the jump, splash and lava cues, thunder for new bolts,
// the surface and the wash of the water.
#include "env_step_fixture.h"
#include "environment/sound/engine_support.h"

namespace {

struct SoundInputs : EnvStep {
    SoundManager& sm = *SoundManager::get();
    Recorder rec;
    void SetUp() override {
        useDrivers("null");
        EnvStep::SetUp();
        startRecordedEngine(sm, rec);
        if (HasFatalFailure()) return;
        frame();  // the remembered ground, water and lava flags start from a standing player
        rec.shots.clear();
    }
    void TearDown() override {
        sm.onOneShot = nullptr;
        EnvStep::TearDown();
    }
    static void TearDownTestSuite() { SoundManager::get()->cleanup(); }
    void frame(float dt = 0.02f) { soundInputsStep(dt); }
    int played(ALuint buffer) const {
        int n = 0;
        for (const OneShot& s : rec.shots) n += s.buffer == buffer;
        return n;
    }
};

TEST_F(SoundInputs, ARoofSilencesTheRain) {
    ws.forceWeather(WT_STORMY);
    frame();
    EXPECT_FLOAT_EQ(sourceGain(sm.rainLoop.source), 0.55f);
    for (int y : {67, 68}) {  // directly above the head; two blocks above the eye
        poke(world, 0, y, 0, B_COBBLESTONE);
        frame();
        EXPECT_FLOAT_EQ(sourceGain(sm.rainLoop.source), 0.0f) << y;
        poke(world, 0, y, 0, B_AIR);
    }
    frame();
    EXPECT_FLOAT_EQ(sourceGain(sm.rainLoop.source), 0.55f);
}

TEST_F(SoundInputs, OnlyAFastTakeOffIsAJump) {
    camera.onGround = false;  // walking off an edge
    camera.verticalVelocity = -1.0f;
    frame();
    EXPECT_EQ(played(sm.jumpSound), 0);
    camera.onGround = true;
    camera.verticalVelocity = 0.0f;
    frame();
    camera.onGround = false;  // a jump
    camera.verticalVelocity = 8.0f;
    frame();
    frame();
    ASSERT_EQ(played(sm.jumpSound), 1);
    for (const OneShot& s : rec.shots)
        if (s.buffer == sm.jumpSound) {
            EXPECT_FLOAT_EQ(s.gain, 0.5f);
            EXPECT_GE(s.pitch, 0.95f);
            EXPECT_LT(s.pitch, 1.05f);
        }
}

TEST_F(SoundInputs, EnteringWaterSplashesOnceAndTheWashFollowsTheWater) {
    camera.inWater = true;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(played(sm.splashSound), 1);
    EXPECT_TRUE(sm.inWater);
    EXPECT_FLOAT_EQ(sourceGain(sm.washLoop.source), 0.24f);
    camera.inWater = false;
    frame();
    EXPECT_FLOAT_EQ(sourceGain(sm.washLoop.source), 0.0f);
    camera.inWater = true;
    frame();
    EXPECT_EQ(played(sm.splashSound), 2);
}

TEST_F(SoundInputs, SteppingIntoLavaSizzlesOnce) {
    poke(world, 0, 64, 0, B_LAVA);
    frame();
    frame();
    EXPECT_TRUE(sm.inLava);
    EXPECT_EQ(sm.stepSurface, 5);
    EXPECT_EQ(played(sm.lavaSound), 1);
    for (const OneShot& s : rec.shots)
        if (s.buffer == sm.lavaSound) EXPECT_FLOAT_EQ(s.gain, 0.85f);
    poke(world, 0, 64, 0, B_SAND);
    frame();
    EXPECT_FALSE(sm.inLava);
    EXPECT_EQ(sm.stepSurface, 3);
}

TEST_F(SoundInputs, ANewBoltQueuesItsThunderOnce) {
    LightningBolt bolt;
    bolt.strikePos = {0.5f + 340.0f, 64.0f, 0.5f};
    ws.bolts.push_back(bolt);
    frame();
    ASSERT_EQ(sm.thunderQueue.size(), 1u);
    EXPECT_FLOAT_EQ(sm.thunderQueue[0].distance, 340.0f);
    EXPECT_FLOAT_EQ(sm.thunderQueue[0].delay, 1.0f);
    frame();
    EXPECT_EQ(sm.thunderQueue.size(), 1u);  // the same bolt: no second clap
    bolt.strikePos = {0.5f, 64.0f, 0.5f - 68.0f};
    ws.bolts.push_back(bolt);
    frame();
    ASSERT_EQ(sm.thunderQueue.size(), 2u);
    EXPECT_FLOAT_EQ(sm.thunderQueue[1].distance, 68.0f);
}

}  // namespace
