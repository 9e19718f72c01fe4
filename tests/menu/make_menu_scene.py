# Writes the main menu scene content/scenes/Menu.json and the templates SettingsPanel, PauseMenu and
# MenuCoursePresentation. Run from the repository root: python3 tests/menu/make_menu_scene.py
import json
def rt(amin,amax,pivot=(0.5,0.5),pos=(0,0),size=(0,0)):
    return {"type":"RectTransform","anchorMin":list(amin),"anchorMax":list(amax),"pivot":list(pivot),"anchoredPosition":list(pos),"sizeDelta":list(size)}
def text(name,t,size,amin,amax,pos=(0,0),sz=(0,0),color="#ffffff",bold=True,id=None,align="MiddleCenter"):
    o={"name":name,"components":[rt(amin,amax,(0.5,0.5),pos,sz),{"type":"Text","text":t,"fontSize":size,"color":color,"alignment":align,"fontStyle":"Bold" if bold else "Normal","raycastTarget":False}]}
    if id: o["id"]=id
    return o
def button(name,label,amin,amax,pos,size,color,number=None,calls=None,id=None,labelid=None,fs=24):
    comps=[rt(amin,amax,(0.5,0.5),pos,size),{"type":"Image","color":color},{"type":"Button","onClick":calls or []}]
    if number is not None: comps.append({"type":"HudButton","buttonNumber":number})
    o={"name":name,"components":comps,"children":[text("Label",label,fs,(0,0),(1,1),id=labelid)]}
    if id: o["id"]=id
    return o
def panel(name,comp,children,id,bg="#0b1a30d9",box=(560,300)):
    extra=[] if comp["type"] in ("Menu","SettingsPanel","PauseMenu") else [{"type":"Menu","location":name}]
    return {"name":name,"id":id,"components":[rt((0,0),(1,1)),{"type":"CanvasGroup"},{"type":"Animator","controller":"MenuPanel","updateMode":"UnscaledTime"},comp]+extra,
            "children":[{"name":"Shade","components":[rt((0,0),(1,1)),{"type":"Image","color":"#00000066"}]},
                        {"name":"Box","components":[rt((0.5,0.5),(0.5,0.5),(0.5,0.5),(0,0),box),{"type":"Image","color":bg}],"children":children}]}
def canvas(name,order,children):
    return {"name":name,"components":[{"type":"RectTransform"},{"type":"Canvas","sortingOrder":order},{"type":"CanvasScaler","uiScaleMode":"ScaleWithScreenSize","referenceResolution":[1280,720],"matchWidthOrHeight":0.5}],"children":children}
C=(0.5,0.5)
settings={"name":"SettingsPanel","id":"settingsRoot",**panel("SettingsPanel",{"type":"SettingsPanel","location":"Settings","labelSound":"@lSound","labelMusic":"@lMusic","labelControl":"@lControl","labelFullscreen":"@lFull"},[
  text("Heading","Settings",36,(0,1),(1,1),(0,-40),(0,60)),
  button("Sound","Sound: on",C,C,(0,90),(420,54),"#2e7d9d",calls=[{"target":"@settingsRoot","method":"ToggleSound"}],labelid="lSound"),
  button("Music","Music: on",C,C,(0,25),(420,54),"#2e7d9d",calls=[{"target":"@settingsRoot","method":"ToggleMusic"}],labelid="lMusic"),
  button("Controls","Controls: WYSIWYG",C,C,(0,-40),(420,54),"#2e7d9d",calls=[{"target":"@settingsRoot","method":"NextControlMethod"}],labelid="lControl"),
  button("Fullscreen","Fullscreen: off",C,C,(0,-105),(420,54),"#2e7d9d",calls=[{"target":"@settingsRoot","method":"ToggleFullscreen"}],labelid="lFull"),
  button("Close","Close",C,C,(0,-180),(220,54),"#d8863a",calls=[{"target":"@settingsRoot","method":"Close"}]),
],"settingsRoot",box=(600,460))}
settings.pop("id")
settings={"name":"SettingsPanel",**{k:v for k,v in panel("SettingsPanel",{"type":"SettingsPanel","location":"Settings","labelSound":"@lSound","labelMusic":"@lMusic","labelControl":"@lControl","labelFullscreen":"@lFull"},settings["children"][1]["children"],"settingsRoot",box=(600,460)).items() if k!="name"}}
json.dump(settings,open('content/templates/SettingsPanel.json','w'),indent=1)

pause={"name":"PauseMenu","children":[
  {"name":"MenuManager","components":[{"type":"MenuManager"}]},
  canvas("PauseCanvas",20,[
    button("PauseButton","II",(0,1),(0,1),(60,-50),(64,64),"#1c2a44cc",calls=[{"target":"@pausePanel","method":"Pause"}],id="pauseButton",fs=28),
    panel("PausePanel",{"type":"PauseMenu","location":"Pause","menuSettings":"@pauseSettings","buttonPause":"@pauseButton"},[
      text("Heading","Paused",36,(0,1),(1,1),(0,-40),(0,60)),
      button("Resume","Resume",C,C,(0,40),(360,56),"#2e9d5b",calls=[{"target":"@pausePanel","method":"Resume"}]),
      button("Settings","Settings",C,C,(0,-30),(360,56),"#2e7d9d",calls=[{"target":"@pausePanel","method":"OpenSettings"}]),
      button("ToMenu","Back to menu",C,C,(0,-100),(360,56),"#d8863a",calls=[{"target":"@pausePanel","method":"BackToMenu"}]),
    ],"pausePanel",box=(480,320)),
    {"template":"SettingsPanel","id":"pauseSettings"},
  ])]}
json.dump(pause,open('content/templates/PauseMenu.json','w'),indent=1)

def box(name,pos,size,color,mesh="Box"):
    return {"name":name,"position":list(pos),"scale":list(size),"components":[{"type":"MeshRenderer","mesh":mesh,"material":{"color":color}}]}
pres={"name":"CoursePresentation","components":[{"type":"CoursePresentation","borderLeft":"@bl","borderRight":"@br","borderTop":"@bt","borderBottom":"@bb","levelSign":"@sign","firework":"@firework","striker":"@figure"}],
 "children":[
  {"name":"BorderLeft","id":"bl","position":[-7,0,0],"components":[]},
  {"name":"BorderRight","id":"br","position":[7,0,0],"components":[]},
  {"name":"BorderTop","id":"bt","position":[0,8,0],"components":[]},
  {"name":"BorderBottom","id":"bb","position":[0,-2,0],"components":[]},
  {"name":"PresentationCamera","position":[0,3.2,-13],"components":[]},
  box("Ground",(0,-1,0),(14,2,6),"#54a03c"),
  box("Hill",(3.5,0.2,1),(4,0.8,3),"#4a9134"),
  box("PostLeft",(3.3,1.2,0),(0.15,2.4,0.15),"#ffffff"),
  box("PostRight",(5.3,1.2,0),(0.15,2.4,0.15),"#ffffff"),
  box("Crossbar",(4.3,2.4,0),(2.15,0.15,0.15),"#ffffff"),
  box("Net",(4.3,1.2,0.6),(2,2.3,0.05),"#e6e6e6"),
  {"name":"Ball","position":[-1.8,0.3,0],"scale":[0.6,0.6,0.6],"components":[{"type":"MeshRenderer","mesh":"Sphere","material":{"color":"#f4f4f4"}}]},
  {"template":"Kicker","name":"Figure","id":"figure","position":[-3,0,0]},
  {"name":"Sign","id":"sign","position":[0.6,0,-1],"components":[{"type":"LevelSign","trModel":"@signModel","textMeshStars":"@signStars","textMeshWelcome":"@signWelcome","star":"@signStar"}],"children":[
     box("Pole",(0,1.2,0.1),(0.15,2.4,0.15),"#7a5230"),
     {"name":"Model","id":"signModel","position":[0,2.6,0],"components":[],"children":[
        box("Board",(0,0,0.05),(2.6,1.2,0.1),"#9a6a3a"),
        {"name":"Star","id":"signStar","position":[-0.6,0,-0.05],"rotation":[0,0,45],"scale":[0.45,0.45,0.05],"components":[{"type":"MeshRenderer","mesh":"Box","material":{"color":"#ffd34d"}}]},
        {"name":"Stars","id":"signStars","position":[0.35,0,-0.08],"components":[{"type":"TextMesh","text":"0","characterSize":0.5,"color":"#ffffff"}]},
        {"name":"Welcome","id":"signWelcome","active":False,"position":[0,0,-0.08],"components":[{"type":"TextMesh","text":"Welcome!","characterSize":0.32,"color":"#ffffff"}]}]}]},
  {"name":"Firework","id":"firework","active":False,"position":[0,5,1],"components":[{"type":"Firework"},{"type":"ParticleSystem"}]}
 ]}
json.dump(pres,open('content/templates/MenuCoursePresentation.json','w'),indent=1)

ui=[
  text("Title","KICKABOUT",84,(0,1),(1,1),(0,-120),(0,120),color="#ffd34d",id="title"),
  text("TouchToPlay","Touch to play",34,(0,0),(1,0),(0,110),(0,60),id="touchToPlay"),
  button("SoundButton","Sound: on",(1,0),(1,0),(-130,50),(220,56),"#1c2a44cc",number=19,id="buttonAudio",labelid="labelAudio",fs=22),
  button("SettingsButton","Settings",(0,0),(0,0),(130,50),(220,56),"#1c2a44cc",number=20,id="buttonSettings",fs=22),
  text("CourseName","",52,(0,1),(1,1),(0,-70),(0,80),color="#ffd34d",id="courseName"),
  text("CourseInfo","",28,(0,1),(1,1),(0,-135),(0,44),id="courseInfo"),
  {"name":"Stars","id":"stars","components":[rt((1,1),(1,1),(0.5,0.5),(-120,-50),(200,50)),{"type":"Image","color":"#1c2a44cc"},{"type":"PanelOverallStars","labelStarCount":"@starCount"}],
   "children":[text("Icon","\u2605",30,(0,0),(0.4,1),color="#ffd34d"),text("Count",": 0",28,(0.35,0),(1,1),id="starCount",align="MiddleLeft")]},
  button("Start","Play",(0.5,0),(0.5,0),(0,80),(260,72),"#2e9d5b",number=16,id="buttonStart",fs=32),
  button("Back","Back",(0,1),(0,1),(90,-50),(140,56),"#1c2a44cc",number=21,id="buttonBack",fs=22),
  button("Left","<",(0,0.5),(0,0.5),(70,0),(80,110),"#1c2a44cc",number=14,id="buttonLeft",fs=48),
  button("Right",">",(1,0.5),(1,0.5),(-70,0),(80,110),"#1c2a44cc",number=15,id="buttonRight",fs=48),
  text("SwipeFinger","\u2190 swipe \u2192",30,(0.5,0),(0.5,0),(0,170),(400,50),id="swipeFinger"),
  panel("PanelPlaySaved",{"type":"PanelPlaySaved","labelInfo":"@savedInfo","labelInfo2":"@savedInfo2"},[
     text("Info","",30,(0,1),(1,1),(0,-60),(0,44),id="savedInfo"),
     text("Info2","",30,(0,1),(1,1),(0,-105),(0,44),id="savedInfo2"),
     button("Continue","Continue",C,C,(-130,-70),(220,64),"#2e9d5b",number=18),
     button("Restart","Start again",C,C,(130,-70),(220,64),"#d8863a",number=17)],"panelPlaySaved",box=(620,300)),
  panel("PanelQuit",{"type":"Menu","location":"Quit"},[
     text("Question","Quit Kickabout?",34,(0,1),(1,1),(0,-70),(0,60)),
     button("Yes","Quit",C,C,(-120,-50),(200,64),"#d8483a",number=22),
     button("No","Stay",C,C,(120,-50),(200,64),"#2e9d5b",number=23)],"panelQuit",box=(520,260)),
  {"template":"SettingsPanel","id":"settings"},
  {"name":"Loading","id":"loading","active":False,"components":[rt((0,0),(1,1)),{"type":"Image","color":"#0b1a30"}],"children":[text("Label","Loading...",40,(0,0),(1,1))]},
]
scene={"name":"Menu","settings":{"render":{"ambientLight":[0.45,0.48,0.58],"fog":True,"fogColor":"#9ec8f0","fogStartDistance":40,"fogEndDistance":160}},"objects":[
  {"name":"MenuManager","components":[{"type":"MenuManager","canvasLoading":"@loading"}]},
  {"name":"StorageManager","id":"storage","components":[{"type":"StorageManager"}]},
  {"name":"Main Camera","id":"camera","tag":"MainCamera","position":[0,3.2,-13],"rotation":[8,0,0],"components":[{"type":"Camera","fieldOfView":50,"farClipPlane":300,"backgroundColor":"#9ec8f0"}]},
  {"name":"Sun","rotation":[50,-30,0],"components":[{"type":"Light","color":[1.0,0.96,0.88],"intensity":0.9}]},
  {"name":"Courses","components":[],"children":[{"name":"Carousel","id":"carousel","components":[{"type":"RepresentationManager","cameraTransform":"@camera"}]}]},
  {"name":"SwipeDetector","id":"swipe","components":[{"type":"SwipeDetector","minDistanceForSwipe":40}]},
  {"name":"MainMenu","components":[{"type":"MainMenu","buttonStartCourse":"@buttonStart","buttonBackToMain":"@buttonBack","labelTouchToPlay":"@touchToPlay","swipeFinger":"@swipeFinger","titleMain":"@title","titleCourseName":"@courseName","labelCourseInfo":"@courseInfo","buttonCourseLeft":"@buttonLeft","buttonCourseRight":"@buttonRight","buttonAudio":"@buttonAudio","buttonSettings":"@buttonSettings","imageAudio":"@labelAudio","representationManager":"@carousel","swipeDetector":"@swipe","storageManager":"@storage","panelOverallStars":"@stars","panelPlaySaved":"@panelPlaySaved","menuPlaySaved":"@panelPlaySaved","menuQuit":"@panelQuit","menuSettings":"@settings"}]},
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  canvas("Canvas",0,ui)]}
json.dump(scene,open('content/scenes/Menu.json','w'),indent=1)
