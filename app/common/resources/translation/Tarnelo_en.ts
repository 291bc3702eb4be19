<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CTNAudioEditPanel</name>
    <message>
        <source>Volum</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>FadeIn</source>
        <translation>Fade in</translation>
    </message>
    <message>
        <source>FadeOut</source>
        <translation>Fade out</translation>
    </message>
    <message>
        <source>Times the speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Custom time</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Paraphonia</source>
        <translation>Change pitch</translation>
    </message>
    <message>
        <source>none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Male Voice</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Female Voice</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Cartoon Voice</source>
        <translation>Cartoon</translation>
    </message>
    <message>
        <source>Monster Voice</source>
        <translation>Monster</translation>
    </message>
    <message>
        <source>Fast Cartoon Voice</source>
        <translation>Fast cartoon</translation>
    </message>
    <message>
        <source>Audio Wahwah</source>
        <translation>Wah-wah</translation>
    </message>
    <message>
        <source>Audio Reverb</source>
        <translation>Reverb</translation>
    </message>
    <message>
        <source>Audio Echo</source>
        <translation>Echo</translation>
    </message>
</context>
<context>
    <name>CTNBaseDialog</name>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CTNBaseSpeedPanel</name>
    <message>
        <source>Speed times</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Custom time</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Paraphonia</source>
        <translation>Change pitch</translation>
    </message>
</context>
<context>
    <name>CTNBlankPanel</name>
    <message>
        <source>DraftSetting</source>
        <translation>Draft settings</translation>
    </message>
    <message>
        <source>ImportType</source>
        <translation>Import type</translation>
    </message>
    <message>
        <source>DefaultRatio</source>
        <translation>Default ratio</translation>
    </message>
    <message>
        <source>KeepOriginal</source>
        <translation>Keep original</translation>
    </message>
    <message>
        <source>CopyToDraft</source>
        <translation>Copy to draft</translation>
    </message>
</context>
<context>
    <name>CTNBrowserPanel</name>
    <message>
        <source>CaptionTemplate</source>
        <translation>Templates</translation>
    </message>
</context>
<context>
    <name>CTNCaptionEditPanel</name>
    <message>
        <source>text.sort.buble.wordart applyall caption</source>
        <translation>Apply the style to all captions of the clip</translation>
    </message>
    <message>
        <source>mixture_Opacity</source>
        <translation>Blend</translation>
    </message>
    <message>
        <source>borderColor</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>RadiusColor</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>du</source>
        <translation>°</translation>
    </message>
    <message>
        <source>AnimationIn</source>
        <translation>In</translation>
    </message>
    <message>
        <source>AnimationOut</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>AnimationLoop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>AnimationTime</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>letterSpacing</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>lineSpacing</source>
        <translation>Lines</translation>
    </message>
</context>
<context>
    <name>CTNClipData</name>
    <message>
        <source>templateGroup</source>
        <translation>Group </translation>
    </message>
</context>
<context>
    <name>CTNClipEditPanel</name>
    <message>
        <source>AnimationCompound</source>
        <translation>Combined</translation>
    </message>
    <message>
        <source>AnimationIn</source>
        <translation>In</translation>
    </message>
    <message>
        <source>AnimationOut</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>ColorErase</source>
        <translation>Spill removal</translation>
    </message>
    <message>
        <source>EdgeTrim</source>
        <translation>Edge trim</translation>
    </message>
    <message>
        <source>SwitchMatting</source>
        <translation>Chroma key</translation>
    </message>
    <message>
        <source>du</source>
        <translation>°</translation>
    </message>
    <message>
        <source>envelope</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>crop</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>null</source>
        <translation>None</translation>
    </message>
    <message>
        <source>color</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>style</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>subtract</source>
        <translation>Subtract</translation>
    </message>
    <message>
        <source>screen</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>darken</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>burn</source>
        <translation>Colour burn</translation>
    </message>
    <message>
        <source>linearBurn</source>
        <translation>Linear burn</translation>
    </message>
    <message>
        <source>lighten</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>dodge</source>
        <translation>Colour dodge</translation>
    </message>
    <message>
        <source>overlay</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>softLight</source>
        <translation>Soft light</translation>
    </message>
    <message>
        <source>hardLight</source>
        <translation>Hard light</translation>
    </message>
    <message>
        <source>vividLight</source>
        <translation>Vivid light</translation>
    </message>
    <message>
        <source>pinLight</source>
        <translation>Pin light</translation>
    </message>
    <message>
        <source>linearLight</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>hardMix</source>
        <translation>Hard mix</translation>
    </message>
    <message>
        <source>difference</source>
        <translation>Difference</translation>
    </message>
</context>
<context>
    <name>CTNCloudDraftList</name>
    <message>
        <source>delete draft?</source>
        <translation>Delete the draft?</translation>
    </message>
    <message>
        <source>Cloud draft missing</source>
        <translation>The cloud draft has no project file</translation>
    </message>
    <message>
        <source>Go to Local Edit?</source>
        <translation>Open the local draft?</translation>
    </message>
    <message>
        <source>The draft has been downloaded to the local PC?</source>
        <translation>This draft is downloaded already. Open the local copy?</translation>
    </message>
    <message>
        <source>Whether local drafts are overwritten</source>
        <translation>Overwrite the local draft?</translation>
    </message>
    <message>
        <source>This draft already exists in a local draft. Are you sure you want to overwrite it?</source>
        <translation>This draft exists as a local draft already. Overwrite it, or keep both?</translation>
    </message>
    <message>
        <source>Make sure to download it locally?</source>
        <translation>Download the draft?</translation>
    </message>
    <message>
        <source>Are you sure you want to download the draft to your local draft?</source>
        <translation>The cloud draft becomes a new local draft.</translation>
    </message>
    <message>
        <source>Error uploading draft</source>
        <translation>The uploaded draft could not be processed</translation>
    </message>
</context>
<context>
    <name>CTNCursorComboBox</name>
    <message>
        <source>select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>trim</source>
        <translation>Trim</translation>
    </message>
</context>
<context>
    <name>CTNCurveSpeedWidget</name>
    <message>
        <source>Time:</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>afterTimeText:</source>
        <translation>After</translation>
    </message>
</context>
<context>
    <name>CTNDraftSettingDialog</name>
    <message>
        <source>DraftSetting</source>
        <translation>Draft settings</translation>
    </message>
    <message>
        <source>CopyToDraft</source>
        <translation>Copy to draft</translation>
    </message>
    <message>
        <source>KeepOriginal</source>
        <translation>Keep original</translation>
    </message>
    <message>
        <source>ImportType</source>
        <translation>Import type</translation>
    </message>
    <message>
        <source>DefaultRatio</source>
        <translation>Default ratio</translation>
    </message>
    <message>
        <source>btn_cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>btn_save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>CTNExportDialog</name>
    <message>
        <source>failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>finised</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Open folder</translation>
    </message>
</context>
<context>
    <name>CTNExportTemplateWaitingDlg</name>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>please waitting...</source>
        <translation>Please wait...</translation>
    </message>
</context>
<context>
    <name>CTNGlobalSettingDialog</name>
    <message>
        <source>GlobalSetting</source>
        <translation>Global settings</translation>
    </message>
    <message>
        <source>cacheManager</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>cacheSize</source>
        <translation>Cache size</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>auto del</source>
        <translation>Delete automatically</translation>
    </message>
    <message>
        <source>template Path</source>
        <translation>Template folder</translation>
    </message>
</context>
<context>
    <name>CTNIconItem</name>
    <message>
        <source>buy</source>
        <translation>Buy</translation>
    </message>
</context>
<context>
    <name>CTNListWdigetItemTemplate</name>
    <message>
        <source>time:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>useCount</source>
        <translation>Uses</translation>
    </message>
</context>
<context>
    <name>CTNListWidgetItemDraft</name>
    <message>
        <source>DownLoad</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>CTNLoadWaitingWidget</name>
    <message>
        <source>loading</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>CTNLoginDialog</name>
    <message>
        <source>MasterCount</source>
        <translation>Master account</translation>
    </message>
    <message>
        <source>SubCount</source>
        <translation>Sub-account</translation>
    </message>
    <message>
        <source>input email/phone number</source>
        <translation>Email or phone number</translation>
    </message>
    <message>
        <source>input password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>The account or password is incorrect</source>
        <translation>The account or password is incorrect</translation>
    </message>
</context>
<context>
    <name>CTNMainEditWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Tarnelo</translation>
    </message>
    <message>
        <source>NewDraft</source>
        <translation>New draft</translation>
    </message>
    <message>
        <source>TNSetting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>PreIn/Out</source>
        <translation>Previous in/out</translation>
    </message>
    <message>
        <source>NextIn/Out</source>
        <translation>Next in/out</translation>
    </message>
    <message>
        <source>UploadDraft</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>ExportT</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>ExitT</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>TrimIn</source>
        <translation>Trim in</translation>
    </message>
    <message>
        <source>TrimOut</source>
        <translation>Trim out</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>ClearSelection</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>GroupClips</source>
        <translation>Group (template mode)</translation>
    </message>
    <message>
        <source>ExitFullScreen</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>upload failed!</source>
        <translation>The upload could not start.</translation>
    </message>
    <message>
        <source>No user permission!</source>
        <translation>This account may not upload drafts.</translation>
    </message>
    <message>
        <source>Do you overwrite cloud drafts?</source>
        <translation>Overwrite the cloud draft?</translation>
    </message>
    <message>
        <source>This draft already exists cloud draft. Are you sure you want to overwrite it?</source>
        <translation>This draft is already in the cloud. Are you sure you want to overwrite it?</translation>
    </message>
    <message>
        <source>Please upload the project first</source>
        <translation>Upload the draft to the cloud first.</translation>
    </message>
    <message>
        <source>Error uploading draft</source>
        <translation>The file could not be added to the cloud project.</translation>
    </message>
</context>
<context>
    <name>CTNMaterialListWidgetBase</name>
    <message>
        <source>all</source>
        <translation>All</translation>
    </message>
    <message>
        <source>buy</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>self</source>
        <translation>Mine</translation>
    </message>
</context>
<context>
    <name>CTNMsgDialog</name>
    <message>
        <source>both</source>
        <translation>Both</translation>
    </message>
</context>
<context>
    <name>CTNMusicPreviewPanel</name>
    <message>
        <source>name-singer</source>
        <translation>Name - Singer</translation>
    </message>
</context>
<context>
    <name>CTNPageAdjust</name>
    <message>
        <source>adjust</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>CustomAdjust</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>CTNPageAsset</name>
    <message>
        <source>publicResource</source>
        <translation>Public</translation>
    </message>
    <message>
        <source>my resource</source>
        <translation>My resources</translation>
    </message>
</context>
<context>
    <name>CTNPageCaption</name>
    <message>
        <source>NewCaption</source>
        <translation>New caption</translation>
    </message>
    <message>
        <source>CaptionIdent</source>
        <translation>Recognise</translation>
    </message>
    <message>
        <source>defaultCaption</source>
        <translation>Default caption</translation>
    </message>
</context>
<context>
    <name>CTNPageCaptionCompound</name>
    <message>
        <source>TypeCaption</source>
        <translation>Styled</translation>
    </message>
    <message>
        <source>TraditionCaption</source>
        <translation>Plain</translation>
    </message>
</context>
<context>
    <name>CTNPageEffect</name>
    <message>
        <source>FadeInOut</source>
        <translation>Fade in/out</translation>
    </message>
</context>
<context>
    <name>CTNPageTemplate</name>
    <message>
        <source>template install failed</source>
        <translation>The template could not be installed</translation>
    </message>
</context>
<context>
    <name>CTNProgressWidget</name>
    <message>
        <source>uploading</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>uploaded</source>
        <translation>Uploaded</translation>
    </message>
</context>
<context>
    <name>CTNProjectDownloadTask</name>
    <message>
        <source>cloud Pro is Empty!</source>
        <translation>The cloud draft is empty.</translation>
    </message>
</context>
<context>
    <name>CTNProjectUploadTask</name>
    <message>
        <source>process transcoding task failed!</source>
        <translation>The footage could not be transcoded.</translation>
    </message>
    <message>
        <source>process upload task failed!</source>
        <translation>There is nothing that can be uploaded.</translation>
    </message>
    <message>
        <source>transcoding error!</source>
        <translation>A footage file could not be transcoded.</translation>
    </message>
    <message>
        <source>info.json not exists!</source>
        <translation>The project's info file is missing.</translation>
    </message>
    <message>
        <source>upload client obj is null!</source>
        <translation>The upload has not started.</translation>
    </message>
    <message>
        <source>upload task list is empty!</source>
        <translation>There is nothing to upload.</translation>
    </message>
    <message>
        <source>not found json task!</source>
        <translation>The project's info file is not among the uploads.</translation>
    </message>
    <message>
        <source>engine obj is null!</source>
        <translation>The editor has closed.</translation>
    </message>
    <message>
        <source>not found xml task!</source>
        <translation>The project's description is not among the uploads.</translation>
    </message>
    <message>
        <source>compile.xml path is empty!</source>
        <translation>The project's description has no path.</translation>
    </message>
    <message>
        <source>build compile.xml error!</source>
        <translation>The project's description could not be written.</translation>
    </message>
    <message>
        <source>upload result is empty!</source>
        <translation>No file was uploaded.</translation>
    </message>
    <message>
        <source>info.json error!</source>
        <translation>The project's info file is missing.</translation>
    </message>
    <message>
        <source>update project error!</source>
        <translation>The cloud project could not be saved.</translation>
    </message>
    <message>
        <source>update cover image info failed!</source>
        <translation>The cover could not be recorded.</translation>
    </message>
    <message>
        <source>reset footage info failed!</source>
        <translation>The footage could not be recorded.</translation>
    </message>
    <message>
        <source>update footage path failed!</source>
        <translation>The footage could not be recorded.</translation>
    </message>
    <message>
        <source>update compile info failed!</source>
        <translation>The footage could not be recorded.</translation>
    </message>
    <message>
        <source>update footage info failed!</source>
        <translation>The footage could not be recorded.</translation>
    </message>
    <message>
        <source>compile timeline error!</source>
        <translation>The render on the server could not start.</translation>
    </message>
</context>
<context>
    <name>CTNRaioComboBox</name>
    <message>
        <source>original</source>
        <translation>Original</translation>
    </message>
</context>
<context>
    <name>CTNResourceListWidget</name>
    <message>
        <source>loading</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>CTNReverseDialog</name>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CTNSpeedEditPanel</name>
    <message>
        <source>BaseSpeed</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>CurveSpeed</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>montage</source>
        <translation>Montage</translation>
    </message>
    <message>
        <source>heroTime</source>
        <translation>Hero time</translation>
    </message>
    <message>
        <source>bulletTime</source>
        <translation>Bullet time</translation>
    </message>
    <message>
        <source>jumperConnect</source>
        <translation>Jump cut</translation>
    </message>
    <message>
        <source>FlashInto</source>
        <translation>Flash in</translation>
    </message>
    <message>
        <source>FlashOut</source>
        <translation>Flash out</translation>
    </message>
</context>
<context>
    <name>CTNStartSettingWidget</name>
    <message>
        <source>setting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>GlobalSetting</source>
        <translation>Global settings</translation>
    </message>
</context>
<context>
    <name>CTNStartWindow</name>
    <message>
        <source>allSelect</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>noSelect</source>
        <translation>Select none</translation>
    </message>
    <message>
        <source>LoginOut</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>login failed!</source>
        <translation>Login failed</translation>
    </message>
    <message>
        <source>delete draft?</source>
        <translation>Delete the draft?</translation>
    </message>
    <message>
        <source>Cloud drafts</source>
        <translation>Cloud drafts</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Log in to see your cloud drafts</source>
        <translation>Log in to see your cloud drafts</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>There is no cloud draft</source>
        <translation>No cloud drafts yet</translation>
    </message>
    <message>
        <source>There is no downloading content</source>
        <translation>Nothing is downloading</translation>
    </message>
    <message>
        <source>There is no uploading content</source>
        <translation>No upload is being processed</translation>
    </message>
</context>
<context>
    <name>CTNStartWindowForm</name>
    <message>
        <source>MainWindow</source>
        <translation>Tarnelo</translation>
    </message>
    <message>
        <source>allSelect</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>local draft</source>
        <translation>Local drafts</translation>
    </message>
    <message>
        <source>cloud draft</source>
        <translation>Cloud drafts</translation>
    </message>
</context>
<context>
    <name>CTNTemplateRatioDialog</name>
    <message>
        <source>SelectTemplateRatio</source>
        <translation>Choose a ratio</translation>
    </message>
    <message>
        <source>TemplateRatio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>defaultRatio</source>
        <translation>default</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CTNTemplateEditWindow</name>
    <message>
        <source>TemplatePreview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>TemplateEidt</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Tarnelo</translation>
    </message>
    <message>
        <source>Template ReEdit</source>
        <translation>Re-edit as draft</translation>
    </message>
    <message>
        <source>Timeline is null</source>
        <translation>The timeline is empty</translation>
    </message>
    <message>
        <source>please import some asset before export</source>
        <translation>Please add some material before exporting.</translation>
    </message>
    <message>
        <source>please fill all the footages</source>
        <translation>Please fill every footage slot first.</translation>
    </message>
    <message>
        <source>this ratio of draft editing is not currently supported</source>
        <translation>Drafts cannot be edited in this ratio yet.</translation>
    </message>
    <message>
        <source>timeline has multi sequence so not supported</source>
        <translation>A template holding nested sequences cannot become a draft.</translation>
    </message>
</context>
<context>
    <name>CTNTemplateExportDialog</name>
    <message>
        <source>Please fill in template name firstly</source>
        <translation>Please enter the template's name first.</translation>
    </message>
    <message>
        <source>Please fill in template description firstly</source>
        <translation>Please enter the template's description first.</translation>
    </message>
    <message>
        <source>build export path failed!</source>
        <translation>The export folder cannot be made.</translation>
    </message>
    <message>
        <source>build innerdir failed!</source>
        <translation>The template's work folder cannot be made.</translation>
    </message>
    <message>
        <source>export template info error!</source>
        <translation>The template's description cannot be written.</translation>
    </message>
    <message>
        <source>process timeline packages failed!</source>
        <translation>The template's effect packages cannot be gathered.</translation>
    </message>
    <message>
        <source>web footage address has no file extension!</source>
        <translation>A web clip's address names no usable file type.</translation>
    </message>
    <message>
        <source>copy file:</source>
        <translation>Copying </translation>
    </message>
    <message>
        <source> failed!</source>
        <translation> failed.</translation>
    </message>
    <message>
        <source>covert file:</source>
        <translation>Converting </translation>
    </message>
    <message>
        <source>build info.json file failed!</source>
        <translation>The template's info.json cannot be written.</translation>
    </message>
    <message>
        <source>init covertor object failed!</source>
        <translation>The converter cannot be started.</translation>
    </message>
    <message>
        <source>downloadM3u8File failed!</source>
        <translation>A web clip cannot be downloaded.</translation>
    </message>
    <message>
        <source>download file failed!</source>
        <translation>A web clip's download failed.</translation>
    </message>
    <message>
        <source>template package manager is null!</source>
        <translation>The template cannot be packed now.</translation>
    </message>
    <message>
        <source>generate template package error!</source>
        <translation>The template cannot be packed.</translation>
    </message>
    <message>
        <source>template file path is null after generate finished!</source>
        <translation>The packed template has no file.</translation>
    </message>
    <message>
        <source>generate template error:</source>
        <translation>Packing the template failed with error </translation>
    </message>
    <message>
        <source>update export info failed!</source>
        <translation>The template's preview cannot be made.</translation>
    </message>
    <message>
        <source>export template failed when task finished!</source>
        <translation>The template's cover or preview cannot be made.</translation>
    </message>
    <message>
        <source>upload template file failed!</source>
        <translation>The template cannot be uploaded.</translation>
    </message>
    <message>
        <source>build export public path failed!</source>
        <translation>The folder of the cloud export cannot be made.</translation>
    </message>
    <message>
        <source>build inner assert path failed!</source>
        <translation>The work folder of the cloud export cannot be made.</translation>
    </message>
    <message>
        <source>There is no timeline to compile.</source>
        <translation>There is no timeline to compile.</translation>
    </message>
    <message>
        <source>There is no footage to upload.</source>
        <translation>There is no footage to upload.</translation>
    </message>
    <message>
        <source>cover file failed!</source>
        <translation>The web footage cannot be prepared.</translation>
    </message>
    <message>
        <source>upload cover image failed!</source>
        <translation>The cover cannot be made.</translation>
    </message>
    <message>
        <source>build template info.json file failed!</source>
        <translation>The template description cannot be written.</translation>
    </message>
    <message>
        <source>engine manager object is null!</source>
        <translation>The editing engine is not running.</translation>
    </message>
    <message>
        <source>export path or template id is null!</source>
        <translation>The export has no folder or id.</translation>
    </message>
    <message>
        <source>json file:</source>
        <translation>The description </translation>
    </message>
    <message>
        <source> is not exists!</source>
        <translation> does not exist.</translation>
    </message>
    <message>
        <source>get upload task obj error!</source>
        <translation>The upload task is gone.</translation>
    </message>
    <message>
        <source>projfile:</source>
        <translation>The project file </translation>
    </message>
    <message>
        <source>upload task obj is null!</source>
        <translation>There is no upload task for the project.</translation>
    </message>
    <message>
        <source>upload success!</source>
        <translation>Uploaded.</translation>
    </message>
    <message>
        <source>parameter is empty!</source>
        <translation>There is nothing to upload.</translation>
    </message>
    <message>
        <source>parameter is null!</source>
        <translation>The project cannot be packed now.</translation>
    </message>
    <message>
        <source>export project info error!</source>
        <translation>The project's description cannot be written.</translation>
    </message>
    <message>
        <source>generate project package error!</source>
        <translation>The project cannot be packed.</translation>
    </message>
    <message>
        <source>ExportTemplate</source>
        <translation>Export Template</translation>
    </message>
    <message>
        <source>ClipCount:</source>
        <translation>Clips:</translation>
    </message>
    <message>
        <source>Ratios:</source>
        <translation>Aspect ratios:</translation>
    </message>
    <message>
        <source>ExportPath:</source>
        <translation>Export folder:</translation>
    </message>
    <message>
        <source>TemplateName:</source>
        <translation>Template name:</translation>
    </message>
    <message>
        <source>TemplateDesc:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>TemplateCover:</source>
        <translation>Cover:</translation>
    </message>
    <message>
        <source>GetCover</source>
        <translation>Take frame</translation>
    </message>
    <message>
        <source>ImportCover</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>uploadTemplate</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>unCommonResolution</source>
        <translation>As the draft</translation>
    </message>
    <message>
        <source>defaultRatio</source>
        <translation>default</translation>
    </message>
    <message>
        <source>mydoc</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>info</source>
        <translation>About template export</translation>
    </message>
    <message>
        <source>Media Files (*.jpg *.jpeg *.png *.bmp)</source>
        <translation>Pictures (*.jpg *.jpeg *.png *.bmp)</translation>
    </message>
</context>
<context>
    <name>CTNTemplateInfoWidget</name>
    <message>
        <source>TemplateInfo</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>TemplateName</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>TemplateDesc</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>FootageCount</source>
        <translation>Footage</translation>
    </message>
    <message>
        <source>TemplateAuthor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>TemplateApply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Do you want to give up current editting?</source>
        <translation>Give up the template you are filling?</translation>
    </message>
    <message>
        <source>the current editting will be deleted after clicking yes button</source>
        <translation>What you have filled in is lost when you answer yes.</translation>
    </message>
</context>
<context>
    <name>CTNTemplateListWidget</name>
    <message>
        <source>bagPath empty!</source>
        <translation>The template was not downloaded</translation>
    </message>
</context>
<context>
    <name>CTNTimeLineWidget</name>
    <message>
        <source>freezeFrame</source>
        <translation>Freeze frame</translation>
    </message>
    <message>
        <source>upend</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>mirror</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>trim</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>rotate</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>shortcopy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>ClipGroup</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>CancelClipGroup</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>AVSplite</source>
        <translation>Split audio</translation>
    </message>
</context>
<context>
    <name>CTNTrackListWidget</name>
    <message>
        <source>adjust</source>
        <translation>Adjust</translation>
    </message>
</context>
<context>
    <name>CTNTrackWidget</name>
    <message>
        <source>FreezeClip</source>
        <translation>Freeze clip</translation>
    </message>
</context>
<context>
    <name>CTNUploadProgressWidget</name>
    <message>
        <source>Taskuploading</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>TaskuploadFinish</source>
        <translation>Finished</translation>
    </message>
</context>
<context>
    <name>CTNVersionUpdateDialog</name>
    <message>
        <source>check</source>
        <translation>Check</translation>
    </message>
</context>
<context>
    <name>CTNWaitingDialog</name>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CTNStickerEditPanel</name>
    <message>
        <source>StickerProperty</source>
        <translation>Sticker</translation>
    </message>
    <message>
        <source>du</source>
        <translation>°</translation>
    </message>
    <message>
        <source>AnimationIn</source>
        <translation>In</translation>
    </message>
    <message>
        <source>AnimationOut</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>AnimationLoop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>AnimationTime</source>
        <translation>Duration</translation>
    </message>
</context>
<context>
    <name>CTNCompoundCaptionEditPanel</name>
    <message>
        <source>CompoundCaption</source>
        <translation>Compound caption</translation>
    </message>
    <message>
        <source>du</source>
        <translation>°</translation>
    </message>
</context>
<context>
    <name>CTNTransitionEditPanel</name>
    <message>
        <source>ApplyAll</source>
        <translation>Apply to all</translation>
    </message>
</context>
<context>
    <name>CTNFaceEditPanel</name>
    <message>
        <source>Switch</source>
        <translation>On</translation>
    </message>
</context>
<context>
    <name>CTNTemplateEditPanel</name>
    <message>
        <source>TemplatePlayer</source>
        <translation>Template</translation>
    </message>
</context>
<context>
    <name>CTNTemplateTimeLineWidget</name>
    <message>
        <source>Volum</source>
        <translation>Volume</translation>
    </message>
</context>
</TS>
