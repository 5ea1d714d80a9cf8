// Each kind of record is written with the fields its kind uses; pools list
// every record below their count, retired ones included.
#include "world_json.h"

#include "demo/state_hash.h"
#include "play/aliens.h"

namespace zarnova {
namespace {

using nlohmann::json;

json shotOrBomb(const Entity& e) {
  return {{"x", e.x}, {"y", e.y}, {"alive", e.alive}};
}

json effect(const Entity& e) {
  return {{"x", e.x}, {"y", e.y}, {"timer", e.timer}, {"alive", e.alive}};
}

int alienType(const Entity& e) {
  for (std::size_t t = 0; t < ALIEN_SPRITES.size(); ++t) {
    if (ALIEN_SPRITES[t][0] == e.sprites[0]) return static_cast<int>(t) + 1;
  }
  return 0;
}

json alien(const Entity& e) {
  return {{"x", e.x},
          {"y", e.y},
          {"alive", e.alive},
          {"timer", e.timer},
          {"fireTimer", e.fireTimer},
          {"frame", e.frame},
          {"hitPoints", e.hitPoints},
          {"direction", e.direction},
          {"type", alienType(e)}};
}

template <class Write>
json pool(const EntityPool& p, Write write) {
  json records = json::array();
  for (std::int32_t i = 0; i < p.count(); ++i)
    records.push_back(write(p[i]));
  return records;
}

json star(const Entity& e) {
  return {{"x", e.x}, {"y", e.y}, {"speed", e.speed}};
}

json titleDot(const Entity& e) {
  return {{"x", e.x},
          {"y", e.y},
          {"speed", e.speed},
          {"direction", e.direction},
          {"targetX", e.targetX},
          {"targetY", e.targetY}};
}

template <class Array, class Write>
json many(const Array& records, Write write) {
  json out = json::array();
  for (const Entity& e : records)
    out.push_back(write(e));
  return out;
}

}  // namespace

json worldToJson(const World& w, const std::vector<SoundId>& sounds) {
  json soundNames = json::array();
  for (SoundId id : sounds)
    soundNames.push_back(SOUND_NAMES[id]);
  const Entity& p = w.player;
  return {
      {"pass", w.pass},
      {"hash", hashToHex(hashWorld(w))},
      {"gameState", w.gameState},
      {"english", w.english},
      {"sfxVolume", w.sfxVolume},
      {"lives", w.lives},
      {"level", w.level},
      {"bonusLetters", w.bonusLetters},
      {"playerFrame", w.playerFrame},
      {"countdownStep", w.countdownStep},
      {"respawnDelay", w.respawnDelay},
      {"player",
       {{"x", p.x},
        {"alive", p.alive},
        {"timer", p.timer},
        {"fireTimer", p.fireTimer},
        {"tripleShot", p.tripleShot},
        {"tripleShotTimer", p.tripleShotTimer}}},
      {"playerShots", pool(w.playerShots, shotOrBomb)},
      {"alienBombs", pool(w.alienBombs, shotOrBomb)},
      {"aliens", pool(w.aliens, alien)},
      {"impacts", pool(w.impacts, effect)},
      {"explosions", pool(w.explosions, effect)},
      {"saucer",
       {{"alive", w.saucer.alive},
        {"x", w.saucer.x},
        {"direction", w.saucer.direction},
        {"timer", w.saucer.timer},
        {"frame", w.saucer.frame}}},
      {"capsule",
       {{"alive", w.capsule.alive},
        {"x", w.capsule.x},
        {"y", w.capsule.y},
        {"timer", w.capsule.timer},
        {"frame", w.capsule.frame}}},
      {"boss",
       {{"alive", w.boss.alive},
        {"x", w.boss.x},
        {"y", w.boss.y},
        {"targetX", w.boss.targetX},
        {"targetY", w.boss.targetY},
        {"direction", w.boss.direction},
        {"speed", w.boss.speed},
        {"hitPoints", w.boss.hitPoints},
        {"fireTimer", w.boss.fireTimer}}},
      {"brickCount", w.shields.brickCount},
      {"bricksStanding", w.shields.bricksStanding},
      {"fallingStars", many(w.fallingStars, star)},
      {"crossStars", many(w.crossStars, star)},
      {"titleDots", many(w.titleDots, titleDot)},
      {"sounds", soundNames},
  };
}

}  // namespace zarnova
