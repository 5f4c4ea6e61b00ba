import QtQuick
import QtQuick3D

// The board under the screens: one instanced model per primitive shape for the tiles and one for
// the placed things, lit from above and seen through a copy of the main camera, filling the
// board's rectangle.
View3D {
    x: boardView.viewport.x
    y: boardView.viewport.y
    width: boardView.viewport.width
    height: boardView.viewport.height
    visible: boardView.shown

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Color
        clearColor: Qt.rgba(0.18, 0.22, 0.2, 1)
        antialiasingMode: SceneEnvironment.NoAA
    }

    OrthographicCamera {
        position: boardView.cameraPosition
        rotation: boardView.cameraRotation
        horizontalMagnification: boardView.pixelsPerMetre
        verticalMagnification: boardView.pixelsPerMetre
        clipNear: 1
        clipFar: 1000
    }

    // Tops face the light and keep their colour; sides get the ambient share alone. Light adds up
    // in linear light, where the ambient grey is about 0.07 of white: the two make one.
    DirectionalLight {
        eulerRotation.x: -90
        brightness: 0.93
        ambientColor: Qt.rgba(0.3, 0.3, 0.3, 1)
    }

    component Shape: Model {
        materials: DefaultMaterial {
            diffuseColor: "white"
        }
    }

    Shape {
        source: "#Cube"
        instancing: boardView.boxes
    }
    Shape {
        source: "#Cylinder"
        instancing: boardView.cylinders
    }
    Shape {
        source: "#Sphere"
        instancing: boardView.spheres
    }
    Shape {
        source: "#Cone"
        instancing: boardView.cones
    }

    // The placed things, in tables of their own.
    Shape {
        source: "#Cube"
        instancing: boardView.entityBoxes
    }
    Shape {
        source: "#Cylinder"
        instancing: boardView.entityCylinders
    }
    Shape {
        source: "#Sphere"
        instancing: boardView.entitySpheres
    }
    Shape {
        source: "#Cone"
        instancing: boardView.entityCones
    }
}
