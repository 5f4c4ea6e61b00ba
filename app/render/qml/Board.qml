import QtQuick
import QtQuick3D
import Talemoot.Render

// The board under the screens: one instanced model per primitive shape for the tiles and one for
// the placed things, lit from above and seen through a copy of the main camera, filling the
// board's rectangle.
View3D {
    objectName: "BoardView3D"
    x: boardView.viewport.x
    y: boardView.viewport.y
    width: boardView.viewport.width
    height: boardView.viewport.height
    visible: boardView.shown

    // The taps, drags and wheel turns no widget took, over the whole window: a see-through part of
    // the screens (a palette's view) passes its presses on here too.
    BoardInput {
        x: -boardView.viewport.x
        y: -boardView.viewport.y
        width: Window.width
        height: Window.height
    }

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Color
        clearColor: boardView.skyColor
        // Multisampling by the chosen quality: none, 2 or 4 samples.
        antialiasingMode: boardView.antialiasing > 0 ? SceneEnvironment.MSAA : SceneEnvironment.NoAA
        antialiasingQuality: boardView.antialiasing >= 4 ? SceneEnvironment.High : SceneEnvironment.Medium
    }

    camera: boardView.perspective ? eyes : overhead

    OrthographicCamera {
        id: overhead
        position: boardView.cameraPosition
        rotation: boardView.cameraRotation
        horizontalMagnification: boardView.pixelsPerMetre
        verticalMagnification: boardView.pixelsPerMetre
        clipNear: 1
        clipFar: 1000
    }

    // The first-person view: the main camera at a creature's eyes.
    PerspectiveCamera {
        id: eyes
        position: boardView.cameraPosition
        rotation: boardView.cameraRotation
        fieldOfView: boardView.fieldOfView
        clipNear: 0.1
        clipFar: 1000
    }

    // The sun at the angle of the map's hour, and the sky's light from everywhere. Light adds up
    // in linear light: the sky gives 0.45 of white and the sun 0.8 across its beam, so a top under
    // the sun of mid-morning (43 degrees high) keeps its colour, the noon sun brightens it a little
    // and a low sun leaves it darker; a side away from the sun gets the sky alone. The map's
    // lighting scales both: a dark map leaves only the spot lights.
    DirectionalLight {
        objectName: "Sun"
        readonly property real sky: Math.pow(0.45 * boardView.ambient * boardView.sunBrightness, 1 / 2.2)
        rotation: boardView.sunRotation
        brightness: 0.8 * boardView.sunBrightness
        castsShadow: boardView.sunShadows
        ambientColor: Qt.rgba(sky, sky, sky, 1)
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

    // The round shapes are boardView's own, with few faces: the board draws thousands.
    component Shape: Model {
        materials: DefaultMaterial {
            diffuseColor: "white"
        }
    }

    Shape {
        source: "#Cube"
        instancing: boardView.boxes
    }

    // The tiles' and things' parts that wear a texture: one model per texture and shape, the
    // texture tinted by each instance's colour.
    Repeater3D {
        model: boardView.texturedShapes
        Model {
            source: modelData.shape === 0 ? "#Cube" : ""
            geometry: modelData.shape === 1 ? boardView.cylinderGeometry
                    : modelData.shape === 2 ? boardView.sphereGeometry
                    : modelData.shape === 3 ? boardView.coneGeometry : null
            instancing: modelData.instances
            materials: DefaultMaterial {
                diffuseColor: "white"
                diffuseMap: Texture {
                    textureData: modelData.texture
                }
            }
        }
    }
    Shape {
        geometry: boardView.cylinderGeometry
        instancing: boardView.cylinders
    }
    Shape {
        geometry: boardView.sphereGeometry
        instancing: boardView.spheres
    }
    Shape {
        geometry: boardView.coneGeometry
        instancing: boardView.cones
    }

    // The placed things, in tables of their own.
    Shape {
        source: "#Cube"
        instancing: boardView.entityBoxes
    }
    Shape {
        geometry: boardView.cylinderGeometry
        instancing: boardView.entityCylinders
    }
    Shape {
        geometry: boardView.sphereGeometry
        instancing: boardView.entitySpheres
    }
    Shape {
        geometry: boardView.coneGeometry
        instancing: boardView.entityCones
    }

    // The compass, in front of the camera over the board.
    Shape {
        source: "#Cube"
        instancing: boardView.compassBoxes
    }
    Shape {
        geometry: boardView.cylinderGeometry
        instancing: boardView.compassCylinders
    }
    Shape {
        geometry: boardView.sphereGeometry
        instancing: boardView.compassSpheres
    }
    Shape {
        geometry: boardView.coneGeometry
        instancing: boardView.compassCones
    }

    // The targeting tool's markers.
    Shape {
        source: "#Cube"
        instancing: boardView.markerBoxes
    }
    Shape {
        geometry: boardView.cylinderGeometry
        instancing: boardView.markerCylinders
    }
    Shape {
        geometry: boardView.sphereGeometry
        instancing: boardView.markerSpheres
    }
    Shape {
        geometry: boardView.coneGeometry
        instancing: boardView.markerCones
    }
}
