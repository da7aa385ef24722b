#!/usr/bin/env python3
"""Writes the settings popup, the language list, the notice popup's support and question panels,
the bell icon and their texts in every locale.

The JSON files it writes are committed; run it again after changing the layout or texts here.
"""
import collections
import json
import os

C = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content") + "/"
def rect(amin, amax, pivot, pos, size):
    return {"type":"RectTransform","anchorMin":amin,"anchorMax":amax,"pivot":pivot,"anchoredPosition":pos,"sizeDelta":size}
def fill(): return rect([0,0],[1,1],[0.5,0.5],[0,0],[0,0])
def top(pos,size): return rect([0.5,1],[0.5,1],[0.5,0.5],pos,size)
def bottom(pos,size): return rect([0.5,0],[0.5,0],[0.5,0.5],pos,size)
def node(name, comps, children=(), active=None):
    n={"name":name,"components":list(comps),"children":list(children)}
    if active is not None: n["active"]=active
    return n
def text(t, size, color="#FFFFFF", bold=True, key=None, align="MiddleCenter"):
    c=[{"type":"Text","text":t,"fontSize":size,"color":color,"alignment":align,"bold":bold,"wrap":True}]
    if key: c.append({"type":"LocalizedText","key":key})
    return c
BUTTON={"type":"Button","transition":"ColorTint","normalColor":"#FFFFFF","highlightedColor":"#F4F4F4","pressedColor":"#C8C8C8","disabledColor":[0.6,0.6,0.6,0.5]}
SOUND={"type":"ButtonSound","soundId":0}
def img(color, shape="RoundedRectangle", radius=28, ray=True, **kw):
    d={"type":"Image","color":color,"shape":shape,"cornerRadius":radius,"raycastTarget":ray}; d.update(kw); return d
def bigbutton(name, r, color, lip, key, fontsize=40, extra=()):
    return node(name,[r,img(color),BUTTON,SOUND,*extra],[
        node("Lip",[rect([0,0],[1,0],[0.5,0],[0,-8],[0,20]),img(lip,ray=False)]),
        node("Label",[fill(),*text(key,fontsize,key=key)])])
def switch(name, x, icon, key):
    return node(name,[top([x,-200],[180,190])],[
        node("Btn",[rect([0.5,1],[0.5,1],[0.5,1],[0,0],[130,130]),img("#8E5CF7",radius=36),BUTTON,SOUND],[
            node("Icon",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[74,74]),img("#FFFFFF",radius=24,ray=False,sprite=icon,preserveAspect=True)]),
            node("State",[rect([1,0],[1,0],[1,0],[-8,8],[44,44]),img("#43B047","Circle",24,False)])]),
        node("Label",[rect([0,0],[1,0],[0.5,0],[0,0],[0,50]),*text(key,26,"#2B2B3A",key=key)])])
def ribbon(key):
    return node("Ribbon",[top([0,10],[520,110]),img("#3D8BFF",radius=40,ray=False)],[
        node("Lip",[rect([0,0],[1,0],[0.5,0],[0,-8],[0,24]),img("#2B64B7",radius=28,ray=False)]),
        node("Title",[fill(),*text(key,56,key=key)])])
def dim(): return node("Dim",[rect([0,0],[1,1],[0.5,0.5],[0,0],[600,1200]),img("#10131C","Rectangle",0),{"type":"CanvasGroup","alpha":0.72}])
def panel(h, children):
    return node("Panel",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[620,h]),img("#FFF8EE",radius=48,outlineColor="#E8D9C0",outlineWidth=6)],children)
looks=node("Looks",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[10,10])],[
    node("On",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[10,10]),img("#43B047","Circle",24,False)]),
    node("Off",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[10,10]),img("#E5484D","Circle",24,False)])],active=False)
ANIM={"type":"Animator","controller":"popup_fade_anim","updateMode":"UnscaledTime"}

# ---- accessibility: the entry on the settings panel and its own page in the same popup ----
def access_entry():
    return [bigbutton("BtnAccess",top([0,-836],[480,96]),"#2FA39A","#1F7770","BTN_ACCESSIBILITY",36)]
def access_row(name, y, key, value=False):
    if value:
        inner=[node("Value",[fill(),*text("100%",34)])]
    else:
        inner=[node("State",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[48,48]),img("#E5484D","Circle",24,False)])]
    return node(name,[top([0,y],[540,110])],[
        node("Label",[rect([0,0],[1,1],[0,0.5],[0,0],[-160,0]),*text(key,32,"#2B2B3A",key=key,align="MiddleLeft")]),
        node("Btn",[rect([1,0.5],[1,0.5],[1,0.5],[0,0],[140,100]),img("#8E5CF7",radius=36),BUTTON,SOUND],inner)])
def access_panel():
    return node("AccessPanel",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,0],[620,1100]),img("#FFF8EE",radius=48,outlineColor="#E8D9C0",outlineWidth=6)],[
        ribbon("TITLE_ACCESSIBILITY"),
        access_row("LeftHanded",-200,"ACCESS_LEFT_HANDED"),
        access_row("ShapeCues",-340,"ACCESS_SHAPE_CUES"),
        access_row("TextSize",-480,"ACCESS_TEXT_SIZE",value=True),
        access_row("ReducedMotion",-620,"ACCESS_REDUCED_MOTION"),
        bigbutton("BtnBack",bottom([0,130],[300,90]),"#43B047","#307E33","BTN_BACK",40)],active=False)
ACCESS_COMPONENT={"type":"AccessibilityPanel","mainPanel":"Panel","accessPanel":"AccessPanel",
  "btnOpen":"Panel/BtnAccess","btnBack":"AccessPanel/BtnBack",
  "btnLeftHanded":"AccessPanel/LeftHanded/Btn","btnShapeCues":"AccessPanel/ShapeCues/Btn",
  "btnTextSize":"AccessPanel/TextSize/Btn","btnReducedMotion":"AccessPanel/ReducedMotion/Btn",
  "imageLeftHanded":"AccessPanel/LeftHanded/Btn/State","imageShapeCues":"AccessPanel/ShapeCues/Btn/State",
  "imageReducedMotion":"AccessPanel/ReducedMotion/Btn/State","textSizeValue":"AccessPanel/TextSize/Btn/Value",
  "looks":["Looks/On","Looks/Off"]}
# ---- solution codes: "try a code" beside the privacy settings (its notices are the notice popup's) ----
def code_entry(y):
    return [bigbutton("BtnTryCode",top([124,y],[232,96]),"#2FB5C9","#1F8494","BTN_TRY_CODE",30)]
CODE_COMPONENT={"type":"CodeEntry","btnTryCode":"Panel/BtnTryCode"}
# The row of the privacy settings, which the code entry shares.
GROUP5_Y=-722

# ---- settings ----
setting=node("Popup_Setting",[fill(),{
  "type":"SettingPopup",
  "languageText":"Panel/BtnLanguage/Label","versionText":"Panel/Version",
  "btnPush":"Panel/Push/Btn","btnBgm":"Panel/Music/Btn","btnSfx":"Panel/Sound/Btn",
  "btnLanguage":"Panel/BtnLanguage","btnTerm":"Panel/BtnTerm","btnCS":"Panel/BtnCS",
  "btnSave":"Panel/Cloud/BtnSave","btnLoad":"Panel/Cloud/BtnLoad","btnPrivacySetting":"Panel/Group5/BtnPrivacySetting",
  "imagePush":"Panel/Push/Btn/State","imageBgm":"Panel/Music/Btn/State","imageSfx":"Panel/Sound/Btn/State",
  "iconPush":["Looks/On","Looks/Off"],"iconBgm":["Looks/On","Looks/Off"],"iconSfx":["Looks/On","Looks/Off"],
  "group5":"Panel/Group5","useridStringEvent":"Panel/UserId"},ANIM],[
  dim(),
  panel(1100,[
    ribbon("TITLE_SETTINGS"),
    switch("Music",-200,"icon_music","PAUSE_MUSIC"),
    switch("Sound",0,"icon_sound","PAUSE_SOUND"),
    switch("Push",200,"icon_bell","SETTING_PUSH"),
    # Rows 114 units apart: 96-unit buttons with 18 units between them.
    bigbutton("BtnLanguage",top([0,-380],[480,96]),"#FF8A3D","#C9621F","LANGUAGE"),
    node("Cloud",[top([0,-494],[480,96])],[
        bigbutton("BtnSave",rect([0,0.5],[0,0.5],[0,0.5],[0,0],[232,96]),"#3D8BFF","#2B64B7","BTN_CLOUD_SAVE",32),
        bigbutton("BtnLoad",rect([1,0.5],[1,0.5],[1,0.5],[0,0],[232,96]),"#3D8BFF","#2B64B7","BTN_CLOUD_LOAD",32)]),
    bigbutton("BtnCS",top([-124,-608],[232,96]),"#8E5CF7","#6A3FC4","BTN_SUPPORT",32),
    bigbutton("BtnTerm",top([124,-608],[232,96]),"#8E5CF7","#6A3FC4","BTN_PRIVACY_POLICY",32),
    node("Group5",[top([-124,GROUP5_Y],[232,96])],[
        bigbutton("BtnPrivacySetting",fill(),"#8E5CF7","#6A3FC4","BTN_PRIVACY_SETTINGS",30)]),
    *code_entry(GROUP5_Y),
    *access_entry(),
    bigbutton("BtnClose",bottom([0,130],[300,90]),"#43B047","#307E33","BTN_CLOSE",40,
              [{"type":"StateHelperButton","action":"ClosePopup","argument":0}]),
    node("Version",[rect([0,0],[0,0],[0,0],[30,24],[160,40]),*text("",26,"#8A7F70",False,align="MiddleLeft")]),
    node("UserId",[rect([1,0],[1,0],[1,0],[-30,24],[420,40]),*text("SETTING_USER_ID",22,"#8A7F70",False,key="SETTING_USER_ID",align="MiddleRight")]),
  ]),
  access_panel(),
  looks])
setting["components"].append(ACCESS_COMPONENT)
setting["components"].append(CODE_COMPONENT)
json.dump(setting,open(C+'ui/popups/popup_setting.json','w'),indent=2,ensure_ascii=False)

# ---- language ----
def item(i, code):
    return node("Item_"+code,[top([0,-190-i*120],[480,100]),img("#FFFFFF",radius=28,outlineColor="#E8D9C0",outlineWidth=4),BUTTON,SOUND,
                {"type":"LanguageItem","locale":code,"selectBtn":"Panel/Item_"+code,"imgBg":"Panel/Item_"+code,"label":"Panel/Item_"+code+"/Label"}],[
        node("Label",[fill(),*text("",44,"#2B2B3A")])])
locs=[l['code'] for l in json.load(open(C+'texts/locales.json'))['locales']]
lang=node("Popup_Language",[fill(),{"type":"LanguagePopup","selectedColor":[1,0.8509805,0.2509804,1]},ANIM],[
    dim(),
    panel(260+120*len(locs)+140,[ribbon("TITLE_LANGUAGE"),*[item(i,c) for i,c in enumerate(locs)],
        bigbutton("BtnClose",bottom([0,90],[300,90]),"#43B047","#307E33","BTN_CLOSE",40,
              [{"type":"StateHelperButton","action":"OpenPopup","argument":10}])])])
json.dump(lang,open(C+'ui/popups/popup_language.json','w'),indent=2,ensure_ascii=False)

# ---- notice ----
p=C+'ui/popups/popup_description.json'
d=json.load(open(p))
panels=d['children'][1]['children'][1]['children']
comp=[c for c in d['components'] if c['type']=='DescriptionPopup'][0]
comp['messages']=[("Panel/Panels/%d/Message"%i if any(c['type']=='LocalizedText' for c in pn['children'][0]['components']) else None) for i,pn in enumerate(panels)]
comp['version']="Panel/Panels/5/Version"
comp['userID']="Panel/Panels/5/UserId"
cs=panels[5]
cs['children']=[c for c in cs['children'] if c['name'] not in ('Version','UserId')]
msg=cs['children'][0]
msg['components'][0]['anchoredPosition']=[0,110]; msg['components'][0]['sizeDelta']=[540,90]
cs['children'][1:1]=[
  node("Version",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,30],[540,60]),*text("",36,"#FFFFFF",False)]),
  node("UserId",[rect([0.5,0.5],[0.5,0.5],[0.5,0.5],[0,-30],[540,60]),*text("SUPPORT_USER_ID",30,"#FFFFFF",False,key="SUPPORT_USER_ID")])]
ask=panels[2]['children'][0]
for c in ask['components']:
    if c['type']=='Text': c['fontSize']=34
    if c['type']=='RectTransform': c['sizeDelta']=[560,240]; c['anchoredPosition']=[0,70]
json.dump(d,open(p,'w'),indent=2,ensure_ascii=False)

# ---- bell icon ----
bell={"layers":[
 {"shape":"Polygon","points":[[-0.3,-0.2],[0.3,-0.2],[0.24,0.2],[0.1,0.36],[-0.1,0.36],[-0.24,0.2]],"color":"#FFFFFF"},
 {"shape":"Rectangle","center":[0,-0.24],"size":[0.8,0.1],"color":"#FFFFFF"},
 {"shape":"Circle","center":[0,-0.36],"size":[0.18,0.18],"color":"#FFFFFF"},
 {"shape":"Circle","center":[0,0.42],"size":[0.1,0.1],"color":"#FFFFFF"}]}
json.dump(bell,open(C+'ui/screens/icon_bell.json','w'),indent=1)
cat=C+'catalogue.d/screens.json'
s=open(cat).read()
if 'icon_bell' not in s:
    s=s.replace('"icon_music": "ui/screens/icon_music.json",','"icon_bell": "ui/screens/icon_bell.json",\n    "icon_music": "ui/screens/icon_music.json",')
    open(cat,'w').write(s)

# ---- texts ----
T={
 "SETTING_PUSH":{"en":"REMINDERS","ko":"알림","ar":"التذكيرات","fa":"یادآوری"},
 "LANGUAGE":{"en":"English","ko":"한국어","ar":"العربية","fa":"فارسی"},
 "BTN_CLOUD_SAVE":{"en":"CLOUD SAVE","ko":"클라우드 저장","ar":"حفظ سحابي","fa":"ذخیره ابری"},
 "BTN_CLOUD_LOAD":{"en":"CLOUD LOAD","ko":"클라우드 로드","ar":"تحميل سحابي","fa":"بارگیری ابری"},
 "BTN_SUPPORT":{"en":"SUPPORT","ko":"고객 지원","ar":"الدعم","fa":"پشتیبانی"},
 "BTN_PRIVACY_POLICY":{"en":"PRIVACY POLICY","ko":"개인정보 처리방침","ar":"سياسة الخصوصية","fa":"سیاست حریم خصوصی"},
 "BTN_PRIVACY_SETTINGS":{"en":"PRIVACY SETTINGS","ko":"개인정보 설정","ar":"إعدادات الخصوصية","fa":"تنظیمات حریم خصوصی"},
 "SETTING_USER_ID":{"en":"ID {userID}","ko":"ID {userID}","ar":"المعرّف {userID}","fa":"شناسه {userID}"},
 "SUPPORT_USER_ID":{"en":"ID: {userID}","ko":"ID: {userID}","ar":"المعرّف: {userID}","fa":"شناسه: {userID}"},
 "NOTICE_SUPPORT":{"en":"Please tell support:","ko":"고객 지원에 알려 주세요:","ar":"يرجى إبلاغ الدعم بما يلي:","fa":"لطفاً این را به پشتیبانی بگویید:"},
 "NOTICE_SAVED":{"en":"Saved to the cloud.","ko":"클라우드에 저장했습니다.","ar":"تم الحفظ في السحابة.","fa":"در فضای ابری ذخیره شد."},
 "NOTICE_LOADED":{"en":"Cloud save received. OK loads it.","ko":"클라우드 저장을 받았습니다. 확인을 누르면 불러옵니다.","ar":"تم استلام الحفظ السحابي. اضغط موافق لتحميله.","fa":"ذخیره ابری دریافت شد. با تأیید بارگیری می‌شود."},
 "NOTICE_NO_SAVE":{"en":"No cloud save yet.","ko":"클라우드 저장이 아직 없습니다.","ar":"لا يوجد حفظ سحابي بعد.","fa":"هنوز ذخیره ابری وجود ندارد."},
 "NOTICE_CLOUD_FAILED":{"en":"The cloud save could not be reached. Nothing was changed.","ko":"클라우드 저장소에 연결하지 못했습니다. 아무것도 바뀌지 않았습니다.","ar":"تعذّر الوصول إلى الحفظ السحابي. لم يتغيّر شيء.","fa":"دسترسی به ذخیره ابری ممکن نشد. چیزی تغییر نکرد."},
 "NOTICE_LOAD_REPLACE":{"en":"Replace this device's progress (level {0}, {1} gold) with the cloud save (level {2}, {3} gold)?",
   "ko":"이 기기의 진행(레벨 {0}, 골드 {1})을 클라우드 저장(레벨 {2}, 골드 {3})으로 바꿀까요?",
   "ar":"هل تستبدل تقدّم هذا الجهاز (المستوى {0}، {1} ذهب) بالحفظ السحابي (المستوى {2}، {3} ذهب)؟",
   "fa":"پیشرفت این دستگاه (مرحله {0}، {1} سکه) با ذخیره ابری (مرحله {2}، {3} سکه) جایگزین شود؟"},
 "BTN_ACCESSIBILITY":{"en":"ACCESSIBILITY","ko":"접근성","ar":"تسهيلات الاستخدام","fa":"دسترسی‌پذیری"},
 "TITLE_ACCESSIBILITY":{"en":"ACCESSIBILITY","ko":"접근성","ar":"التسهيلات","fa":"دسترسی"},
 "ACCESS_LEFT_HANDED":{"en":"Left-handed layout","ko":"왼손잡이 배치","ar":"تخطيط لليد اليسرى","fa":"چیدمان چپ‌دست"},
 "ACCESS_SHAPE_CUES":{"en":"Shapes as well as colours","ko":"색과 함께 모양 표시","ar":"أشكال مع الألوان","fa":"شکل در کنار رنگ"},
 "ACCESS_TEXT_SIZE":{"en":"Text size","ko":"글자 크기","ar":"حجم النص","fa":"اندازه متن"},
 "ACCESS_REDUCED_MOTION":{"en":"Reduced motion","ko":"움직임 줄이기","ar":"حركة أقل","fa":"حرکت کمتر"},
 "BTN_BACK":{"en":"BACK","ko":"뒤로","ar":"رجوع","fa":"بازگشت"},
}
for l in ["en","ko","ar","fa"]:
    f=C+'texts/screens/%s.json'%l
    d=json.load(open(f),object_pairs_hook=collections.OrderedDict)
    for k,v in T.items(): d[k]=v[l]
    open(f,'w').write(json.dumps(d,indent=2,ensure_ascii=False)+"\n")
