// The details panel as the GM: a tap on the ogre shows its details with edit controls behind the
// details tab; its hit points set to 0 and saved reach the other device as a dead, fallen ogre.
// At a phone's and a tablet's size, with screenshots of the details before and after saving.
#include "AppWindow.h"
#include "OgreKeep.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "server/TestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

namespace talemoot {
namespace {

const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string basic = details + "Scroll/Viewport/Content/Pages/Basic/";
constexpr const char* ogreId = testing::keepOgreId;

class DetailsFlow : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Entity* Ogre() const { return testing::KeepOgre(window); }
    void Furnish() { testing::OpenOgreKeep(gm, window, R"j(,"hp":"7")j"); }
    nlohmann::json OgreState() { return nlohmann::json::parse(gm.Ok(std::string("state ") + ogreId)); }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    testing::AppWindow window{server.Origin(), std::get<0>(GetParam()), std::get<1>(GetParam())};
};

TEST_P(DetailsFlow, TheGmSetsTheOgresHitPointsToNoneAndItDiesAndFalls) {
    ASSERT_NO_FATAL_FAILURE(Furnish());

    window.Tap(window.PointOf(Ogre()->Position()));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("details-ogre"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(basic + "name/Input"); }));
    EXPECT_EQ(window.LabelText(basic + "name/Input"), "Ogre");
    EXPECT_EQ(window.LabelText(basic + "hp/Input"), "7");

    window.ScrollIntoView(details + "Scroll", basic + "hp/Input");
    ASSERT_TRUE(window.Click(basic + "hp/Input"));
    window.Key(Qt::Key_End);
    window.Key(Qt::Key_Backspace);
    window.Key(Qt::Key_0);
    EXPECT_EQ(window.LabelText(basic + "hp/Input"), "0");
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(details + "Buttons/Save"); }));
    window.Save(window.Grab(), QStringLiteral("details-edited"));
    ASSERT_TRUE(window.Click(details + "Buttons/Save"));
    ASSERT_TRUE(window.RunUntil([&] { return Ogre() != nullptr && Ogre()->hp == 0; }));
    const nlohmann::json state = OgreState();
    EXPECT_EQ(state.value("hp", ""), "0") << state.dump();
    EXPECT_EQ(state.value("dead", ""), "True");
    EXPECT_NE(state.value("conditions", "").find("prone"), std::string::npos) << state.dump();
    EXPECT_NE(state.value("conditions", "").find("unconscious"), std::string::npos);
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("details-saved"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DetailsFlow, ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
