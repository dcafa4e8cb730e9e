/*
 * Builds quest steps, one function for each kind, all starting from stepOf, which sets the
 * description and the kind. What a builder fills in is what judgeStep later reads for that kind,
 * so a field left at its default can change how the step is judged. Progress fields are not
 * touched here.
 */
#include "story/quest_steps.h"

#include <cstdint>

namespace {
QuestStep stepOf(const std::string& description, QuestStepKind kind) {
    QuestStep s;
    s.description = description;
    s.kind = static_cast<uint8_t>(kind);
    return s;
}
}  // namespace

QuestStep makeGoToStep(const std::string& description, glm::vec3 pos, const std::string& targetName, float r,
                       float g, float b) {
    QuestStep s = stepOf(description, QuestStepKind::GoTo);
    s.target = pos;
    s.targetName = targetName;
    s.markerColor = glm::vec3(r, g, b);
    return s;
}

QuestStep makeCollectStep(const std::string& description, int item, int count, glm::vec3 pos,
                          const std::string& targetName, float r, float g, float b) {
    QuestStep s = stepOf(description, QuestStepKind::Collect);
    // Only the low byte is kept, so the item must lie in 0 to 255; 0 means no item to judgeStep.
    s.item = static_cast<uint8_t>(item);
    s.requiredCount = count;
    s.target = pos;
    s.targetName = targetName;
    s.markerColor = glm::vec3(r, g, b);
    return s;
}

QuestStep makeDeliverStep(const std::string& description, int item, int count, glm::vec3 pos,
                          const std::string& targetName) {
    QuestStep s = stepOf(description, QuestStepKind::Deliver);
    s.item = static_cast<uint8_t>(item);
    s.requiredCount = count;
    s.target = pos;
    s.targetName = targetName;
    s.markerColor = glm::vec3(1.0f, 0.9f, 0.3f);
    return s;
}

// Needs no position, as kills are counted without a distance check.
QuestStep makeKillStep(const std::string& description, int mobKind, int count) {
    QuestStep s = stepOf(description, QuestStepKind::Kill);
    s.mob = static_cast<uint8_t>(mobKind);
    s.killCount = count;
    return s;
}

QuestStep makeSkillStep(const std::string& description, int skill, int level) {
    QuestStep s = stepOf(description, QuestStepKind::ReachLevel);
    s.skill = static_cast<uint8_t>(skill);
    s.targetLevel = level;
    return s;
}

// The clock does not start here but when judgeStep first sees the step.
QuestStep makeTimedCollectStep(const std::string& description, int item, int count, float seconds) {
    QuestStep s = stepOf(description, QuestStepKind::TimedCollect);
    s.item = static_cast<uint8_t>(item);
    s.requiredCount = count;
    s.timeLimit = seconds;
    return s;
}

// The position serves the marker only; the step is met by coming within 10 of an NPC called
// findName.
QuestStep makeFindStep(const std::string& description, const std::string& findName, glm::vec3 pos,
                       const std::string& targetName) {
    QuestStep s = stepOf(description, QuestStepKind::Find);
    s.findName = findName;
    s.target = pos;
    s.targetName = targetName;
    return s;
}
