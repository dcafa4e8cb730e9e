#include "story/quest_steps.h"

namespace {

QuestStep step(const std::string& description, QuestStepKind kind) {
    QuestStep s;
    s.description = description;
    s.kind = static_cast<uint8_t>(kind);
    return s;
}

}  // namespace

QuestStep makeGoToStep(const std::string& description, glm::vec3 position, const std::string& targetName, float r,
                       float g, float b) {
    QuestStep s = step(description, QuestStepKind::GoTo);
    s.target = position;
    s.targetName = targetName;
    s.markerColor = {r, g, b};
    return s;
}

QuestStep makeCollectStep(const std::string& description, int item, int count, glm::vec3 position,
                          const std::string& targetName, float r, float g, float b) {
    QuestStep s = step(description, QuestStepKind::Collect);
    s.item = static_cast<uint8_t>(item);
    s.requiredCount = count;
    s.target = position;
    s.targetName = targetName;
    s.markerColor = {r, g, b};
    return s;
}

QuestStep makeDeliverStep(const std::string& description, int item, int count, glm::vec3 position,
                          const std::string& targetName) {
    QuestStep s = step(description, QuestStepKind::Deliver);
    s.item = static_cast<uint8_t>(item);
    s.requiredCount = count;
    s.target = position;
    s.targetName = targetName;
    s.markerColor = {1.0f, 0.9f, 0.3f};
    return s;
}

QuestStep makeKillStep(const std::string& description, MobKind kind, int count) {
    QuestStep s = step(description, QuestStepKind::Kill);
    s.mob = static_cast<uint8_t>(kind);
    s.killCount = count;
    return s;
}

QuestStep makeSkillStep(const std::string& description, int skill, int level) {
    QuestStep s = step(description, QuestStepKind::ReachLevel);
    s.skill = static_cast<uint8_t>(skill);
    s.targetLevel = level;
    return s;
}

QuestStep makeTimedCollectStep(const std::string& description, int item, int count, float seconds) {
    QuestStep s = step(description, QuestStepKind::TimedCollect);
    s.item = static_cast<uint8_t>(item);
    s.requiredCount = count;
    s.timeLimit = seconds;
    return s;
}

QuestStep makeFindStep(const std::string& description, const std::string& thingToFind, glm::vec3 position,
                       const std::string& targetName) {
    QuestStep s = step(description, QuestStepKind::Find);
    s.findName = thingToFind;
    s.target = position;
    s.targetName = targetName;
    return s;
}
