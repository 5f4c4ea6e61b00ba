/*
 * Keeps one extra camera's instance tables and pose in step with the scene. Each Update first
 * settles whether the camera is shown; only then does it refresh the draw list through Draws,
 * rebuild the tables and take the pose. A hidden view keeps its last tables and pose.
 */
#include "render/CameraView.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace talemoot::app {

CameraView::CameraView(const engine::Camera& shownCamera, bool board)
    : camera{shownCamera}
    , withBoard{board} {}

bool CameraView::Draws(const engine::SceneObject& object, const engine::Camera& shownCamera,
                       const engine::Camera& main, bool withBoard) {
    return shownCamera.Sees(object.Layer()) && (withBoard || !main.Sees(object.Layer()));
}

void CameraView::Update(const engine::Scene& scene, const engine::Camera& main, float scale) {
    const bool nowShown = camera.active && camera.HasArea();
    // Showing or hiding counts as a change even when the pose stays the same.
    bool moved = nowShown != shown;
    shown = nowShown;
    if (shown) {
        drawList.Update(scene,
                        [this, &main](const engine::SceneObject& object) -> std::optional<std::size_t> {
                            if (!Draws(object, camera, main, withBoard)) {
                                return std::nullopt;
                            }
                            return 0;
                        });
        // Tables are rebuilt only for a new list revision; this alone does not emit changed.
        if (drawList.Revision() != builtRevision) {
            builtRevision = drawList.Revision();
            std::array<QByteArray, 4> tables = BoardView::Tables(drawList.Items());
            for (std::size_t shape = 0; shape < tables.size(); ++shape) {
                // Bytes divided by entry size: a table of three entries gives 3. Counted before
                // the move gives the table away.
                const auto count =
                    static_cast<int>(tables[shape].size() /
                                     static_cast<qsizetype>(sizeof(QQuick3DInstancing::InstanceTableEntry)));
                shapes[shape].SetTable(std::move(tables[shape]), count);
            }
        }
        const BoardView::Pose now = BoardView::PoseOf(camera, scale);
        moved = moved || now != pose;
        pose = now;
    }
    if (moved) {
        Q_EMIT changed();
    }
}

} // namespace talemoot::app
