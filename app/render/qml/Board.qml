import QtQuick
import QtQuick3D
import Talemoot.Render

// The board under the screens: one instanced model per primitive shape for the tiles and one for
// the placed things, lit from above and seen through a copy of the main camera, filling the
// board's rectangle.
View3D {
    x: boardView.viewport.x
    y: boardView.viewport.y
    width: boardView.viewport.width
    height: boardView.viewport.height
    visible: boardView.shown

    // The taps, drags and wheel turns no widget took.
    BoardInput {
        anchors.fill: parent
    }

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Color
        clearColor: boardView.skyColor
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
    // The map's lighting scales both: a dark map leaves only the spot lights.
    DirectionalLight {
        eulerRotation.x: -90
        brightness: 0.93 * boardView.sunBrightness
        ambientColor: Qt.rgba(0.3 * boardView.ambient, 0.3 * boardView.ambient, 0.3 * boardView.ambient, 1)
    }

    // Each light source's light, pointing straight down; the cone angles are full angles.
    Repeater3D {
        model: boardView.spotLights
        SpotLight {
            position: Qt.vector3d(modelData.x, modelData.y, modelData.z)
            eulerRotation.x: -90
            color: modelData.color
            brightness: modelData.brightness
            constantFade: 1
            linearFade: 0
            quadraticFade: 0
            coneAngle: modelData.cone
            innerConeAngle: modelData.innerCone
        }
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
