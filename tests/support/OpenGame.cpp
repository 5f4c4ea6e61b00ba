/*
 * Builds an open game on the given scene: the constructor creates the objects of play, fills one
 * Game with the GM and two players, gives it to the play manager and signs the GM in. Place and
 * SignInAs then let a test put creatures on that board and change the player.
 */
#include "support/OpenGame.h"

namespace talemoot::testing {

OpenGame::OpenGame(engine::Scene& s, const MakeModels& makeModels)
    : scene(s)
    , ports(s.GetDispatchQueue())
    , api(s.Create<APIWrapper>(ports.Ports()))
    , models(makeModels ? makeModels(s) : s.Create<ModelManager>())
    , cameras(s.Create<CameraManager>())
    , activeIndicator(s.Create<Indicator>("active"))
    , turnIndicator(s.Create<Indicator>("turn"))
    , play(s.Create<PlayManager>())
    , turns(s.Create<TurnManager>())
    , effects(s.Create<EffectManager>())
    , game(std::make_shared<Game>())
    , targeting(s.Create<TargetSelector>()) {
    game->id = "g-1";
    game->name = "Crypt";
    game->dm_player_id = gm.id;
    game->players = {gm, ann, bob};
    play.currentGame = game;
    play.activeIndicator = &activeIndicator;
    play.turnIndicator = &turnIndicator;
    SignInAs(gm);
}

TestCreature& OpenGame::Place(const std::string& id, std::optional<Player> owner) {
    TestCreature& creature = scene.Create<TestCreature>("creature " + id);
    creature.id = id;
    creature.player = std::move(owner);
    // The id is set before this call because the registry files the creature under it.
    models.Register(creature);
    return creature;
}

// Sets the signed-in player and the viewed one together, so neither keeps the player before.
void OpenGame::SignInAs(const Player& player) {
    api.currentPlayer = player;
    play.viewPlayer = player;
}

} // namespace talemoot::testing
