import QtQuick
import QtQuick3D

// A camera besides the main one, drawn over the screens in the rectangle its view gave it, on a
// clear background; it takes no input, so the widget under it gets the drags.
View3D {
    property QtObject view: null
    x: view ? view.viewport.x : 0
    y: view ? view.viewport.y : 0
    width: view ? view.viewport.width : 0
    height: view ? view.viewport.height : 0
    visible: view !== null && view.shown
    enabled: false

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        antialiasingMode: SceneEnvironment.NoAA
    }

    camera: OrthographicCamera {
        position: view ? view.cameraPosition : Qt.vector3d(0, 0, 0)
        rotation: view ? view.cameraRotation : Qt.quaternion(1, 0, 0, 0)
        horizontalMagnification: view ? view.pixelsPerMetre : 1
        verticalMagnification: view ? view.pixelsPerMetre : 1
        clipNear: 1
        clipFar: 1000
    }

    DirectionalLight {
        eulerRotation.x: -50
        eulerRotation.y: 30
        brightness: 0.8
        ambientColor: Qt.rgba(0.7, 0.7, 0.7, 1)
    }

    component Shape: Model {
        materials: DefaultMaterial {
            diffuseColor: "white"
        }
    }

    Shape {
        source: "#Cube"
        instancing: view ? view.boxes : null
    }
    Shape {
        geometry: boardView.cylinderGeometry
        instancing: view ? view.cylinders : null
    }
    Shape {
        geometry: boardView.sphereGeometry
        instancing: view ? view.spheres : null
    }
    Shape {
        geometry: boardView.coneGeometry
        instancing: view ? view.cones : null
    }
}
