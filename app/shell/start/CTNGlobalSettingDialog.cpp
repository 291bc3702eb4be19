/*
 * Builds a settings form in code, fills it from the stored settings and writes it back on Save.
 * The constructor runs these steps in a fixed order: the widgets are made and named, the two cache
 * choices are grouped, the stored values are loaded, and the slots are connected by object name
 * last. Until Save the edits live in the widgets alone, except that clearing the cache deletes
 * files at once. The template folder is the one value that is checked, and it is compared with
 * what the field showed at the start.
 */
#include "CTNGlobalSettingDialog.h"

#include "CTNCheckBox.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNMsgDialog.h"
#include "CTNSDKCommonInterface.h"
#include "CTNSpinBox.h"
#include "TNAppSettings.h"
#include "TNCacheCleanUp.h"
#include "TNFileDialogs.h"
#include "TNObjectName_p.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The common minimum width lines up what follows the titles; a title left without text serves as
// an indent.
QLabel* rowTitle(const char* objectName, QWidget* parent)
{
    QLabel* label = named(new QLabel(parent), objectName);
    label->setMinimumWidth(100);
    return label;
}

QHBoxLayout* gridRow(QGridLayout* grid, int row)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(10);
    grid->addLayout(layout, row, 0);
    return layout;
}

} // namespace

CTNGlobalSettingDialog::CTNGlobalSettingDialog(QWidget* parent, CTNEngineManager* editorBridge)
    : QDialog(parent)
    , m_editorBridge(editorBridge)
{
    // Has to come first: the button group, load() and the connection by name all use the widgets
    // made here.
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // accept() and reject() delete the dialog too, so it has to be created with new and not
    // touched after either.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // The two choices are check boxes, which are independent by themselves; the exclusive group
    // lets one tick clear the other and keeps a click from clearing the ticked one. It exists
    // before load(), which ticks the first.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_autoDelete);
    group->addButton(m_notDelete);
    load();
    // Joins each on_<object name>_<signal> slot to the child of that name, so "btn_save" reaches
    // on_btn_save_clicked(). Changing an object name without its slot leaves the button dead, with
    // no more than a warning at run time.
    QMetaObject::connectSlotsByName(this);
}

void CTNGlobalSettingDialog::buildForm()
{
    setObjectName(QStringLiteral("CTNGlobalSettingDialog"));
    resize(481, 466);
    auto* outer = named(new QVBoxLayout(this), "verticalLayout_2");
    QWidget* panel = named(new QWidget(this), "widget_shadow");
    // A codec box this machine cannot take looks so, as its tip says why.
    panel->setStyleSheet(
        QStringLiteral("QWidget { font-size: 12px; font-family: \"PingFang SC\"; font-weight: 400; color: white; }"
                       "QCheckBox:disabled { color: #5A5A5E; }"));
    // Without an offset and with a blur of 1 the shadow is a thin grey edge around the panel.
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#707070")));
    shadow->setBlurRadius(1);
    panel->setGraphicsEffect(shadow);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);

    QFrame* titleFrame = named(new QFrame(panel), "frame");
    titleFrame->setFrameShape(QFrame::StyledPanel);
    titleFrame->setFrameShadow(QFrame::Raised);
    titleFrame->setFixedHeight(40);
    auto* titleRow = new QHBoxLayout(titleFrame);
    titleRow->addSpacerItem(new QSpacerItem(12, 20));
    m_title = named(new QLabel(titleFrame), "label_7");
    m_title->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_title);
    titleRow->addSpacerItem(new QSpacerItem(12, 17));
    column->addWidget(titleFrame);
    QFrame* line = named(new QFrame(panel), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("color:rgba(255,255,255,10)"));
    column->addWidget(line);

    column->addWidget(buildCacheRows(panel));
    column->addWidget(buildCodecRows(panel));
    column->addWidget(buildTemplateRow(panel));
    column->addWidget(buildButtonRow(panel));
    // Comes after all rows, as it sets texts through the member pointers they fill.
    retranslate();
}

QWidget* CTNGlobalSettingDialog::buildCacheRows(QWidget* parent)
{
    QWidget* rows = named(new QWidget(parent), "widget_2");
    auto* grid = new QGridLayout(rows);

    QHBoxLayout* first = gridRow(grid, 0);
    m_cacheManagerLabel = rowTitle("label", rows);
    m_notDelete = named(new QCheckBox(rows), "radioBtn_notDel");
    m_notDelete->setCheckable(true);
    m_notDelete->setMinimumWidth(120);
    first->addWidget(m_cacheManagerLabel);
    first->addWidget(m_notDelete);
    first->addStretch();

    QHBoxLayout* second = gridRow(grid, 1);
    // This title never gets a text; it only keeps the box below the one in the first row.
    second->addWidget(rowTitle("label_2", rows));
    auto* autoRow = new QHBoxLayout;
    autoRow->setSpacing(4);
    m_autoDelete = named(new QCheckBox(rows), "radioBtn_autoDel");
    m_autoDelete->setCheckable(true);
    m_autoDelete->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_autoDeleteDays = named(new CTNSpinBox(rows), "spinBox_autoDelDays");
    m_autoDeleteDays->setMinimumWidth(47);
    // Starts at 1 because a stored 0 means that no period was chosen and stands for the default.
    m_autoDeleteDays->setRange(1, 9999);
    m_daysLabel = named(new QLabel(rows), "label_3");
    autoRow->addWidget(m_autoDelete);
    autoRow->addWidget(m_autoDeleteDays);
    autoRow->addWidget(m_daysLabel);
    second->addLayout(autoRow);
    second->addStretch();

    QHBoxLayout* third = gridRow(grid, 2);
    third->setContentsMargins(0, 10, 0, 0);
    m_cacheSizeTitle = rowTitle("label_4", rows);
    m_cacheSize = named(new QLabel(rows), "label_cacheSize");
    m_cacheSize->setFixedWidth(60);
    m_cacheSize->setAlignment(Qt::AlignCenter);
    m_deleteCache = named(new CTNIconPushBtn(rows), "btn_delCache");
    m_deleteCache->setFlat(true);
    m_deleteCache->setFixedSize(30, 30);
    m_deleteCache->setIconSize(QSize(15, 15));
    const QPixmap bin(QStringLiteral(":/res/images/timeline/btn_del.png"));
    m_deleteCache->setStateIcon(0, bin);
    m_deleteCache->setStateIcon(1, bin);
    third->addWidget(m_cacheSizeTitle);
    third->addWidget(m_cacheSize);
    third->addWidget(m_deleteCache);
    third->addStretch();
    return rows;
}

// The boxes are only made here; load() decides whether this machine lets them be used.
QWidget* CTNGlobalSettingDialog::buildCodecRows(QWidget* parent)
{
    QWidget* rows = named(new QWidget(parent), "widget_4");
    auto* grid = new QGridLayout(rows);
    QHBoxLayout* first = gridRow(grid, 0);
    m_codecLabel = rowTitle("label_5", rows);
    m_encoding = named(new CTNCheckBox(rows), "checkBox_encoding");
    m_encoding->setMinimumWidth(120);
    first->addWidget(m_codecLabel);
    first->addWidget(m_encoding);
    first->addStretch();
    QHBoxLayout* second = gridRow(grid, 1);
    m_decode = named(new CTNCheckBox(rows), "checkBox_decode");
    m_decode->setMinimumWidth(120);
    second->addWidget(rowTitle("label_6", rows));
    second->addWidget(m_decode);
    second->addStretch();
    return rows;
}

// The field takes typed text freely; nothing is checked until storeTemplateFolder() runs on Save.
QWidget* CTNGlobalSettingDialog::buildTemplateRow(QWidget* parent)
{
    QWidget* row = named(new QWidget(parent), "widget_5");
    row->setMinimumHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    m_templateLabel = rowTitle("label_8", row);
    layout->addWidget(m_templateLabel);
    auto* inner = new QHBoxLayout;
    inner->setSpacing(7);
    m_templatePath = named(new QLineEdit(row), "lineEdit_templatePath");
    m_templatePath->setFixedHeight(24);
    m_templateBrowse = named(new QPushButton(row), "btn_templateBrowse");
    m_templateBrowse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_templateBrowse->setFixedWidth(43);
    m_templateBrowse->setMinimumHeight(24);
    inner->addWidget(m_templatePath);
    inner->addWidget(m_templateBrowse);
    layout->addLayout(inner);
    return row;
}

QWidget* CTNGlobalSettingDialog::buildButtonRow(QWidget* parent)
{
    QWidget* row = named(new QWidget(parent), "widget_3");
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(15);
    // Sets the sides alone: top and bottom are read back from the layout and keep the style's
    // margins.
    layout->setContentsMargins(20, layout->contentsMargins().top(), 6, layout->contentsMargins().bottom());
    layout->addStretch();
    m_cancel = named(new QPushButton(row), "btn_cancel");
    m_cancel->setFixedSize(80, 30);
    m_save = named(new QPushButton(row), "btn_save");
    m_save->setFixedSize(80, 30);
    layout->addWidget(m_cancel);
    layout->addWidget(m_save);
    return row;
}

// Needs every row built, as it uses the pointers unchecked. The second title of the cache rows and
// of the codec rows has no member and stays blank.
void CTNGlobalSettingDialog::retranslate()
{
    setWindowTitle(tr("Dialog"));
    m_title->setText(tr("GlobalSetting"));
    m_cacheManagerLabel->setText(tr("cacheManager"));
    m_notDelete->setText(tr("The cache file is not deleted"));
    m_autoDelete->setText(tr("auto del"));
    m_daysLabel->setText(tr("Cached data from  days ago"));
    m_cacheSizeTitle->setText(tr("cacheSize"));
    m_codecLabel->setText(tr("Codec Settings"));
    m_encoding->setText(tr("Hardware encoding"));
    m_decode->setText(tr("Hardware decode"));
    m_templateLabel->setText(tr("template Path"));
    m_templateBrowse->setText(tr("Browse"));
    m_cancel->setText(tr("cancel"));
    m_save->setText(tr("save"));
}

// Fills the widgets from the stored settings and writes none of them, so opening and cancelling
// the dialog changes nothing.
void CTNGlobalSettingDialog::load()
{
    m_cacheSize->setText(CTNSDKCommonInterface::getDirSizeText(CTNSDKCommonInterface::getCacheDir()));
    const int days = getRetainCacheDays();
    // A stored 14 shows 14, while 0 or a negative count shows the default.
    m_autoDeleteDays->setValue(days > 0 ? days : kDefaultRetainCacheDays);
    (isAutoDelCache() ? m_autoDelete : m_notDelete)->setChecked(true);
    // A choice this machine cannot take shows unticked and disabled, with why; what is stored stays.
    const struct {
        CTNCheckBox* box;
        bool stored;
        bool available;
        // QT_TR_NOOP only marks the text for translation; tr() looks it up when the tip is set.
        const char* missing;
    } codecs[] = {
        { m_encoding, isHardEncoding(), CTNEngineManager::isHardwareEncodingAvailable(),
            QT_TR_NOOP("No hardware video encoder was found on this computer; videos are encoded in software.") },
        { m_decode, isHardDecode(), CTNEngineManager::isHardwareDecodingAvailable(),
            QT_TR_NOOP("This computer has no hardware video decoder; videos are decoded in software.") },
    };
    // With encoding stored as on but no encoder present, the box ends disabled and unticked. Save
    // passes over disabled boxes, so the stored choice returns once an encoder is there.
    for (const auto& codec : codecs) {
        codec.box->setEnabled(codec.available);
        codec.box->setChecked(codec.available && codec.stored);
        codec.box->setToolTip(codec.available ? QString() : tr(codec.missing));
    }
    // A folder that is unset or has gone is replaced for display only: the default is neither
    // stored nor created here.
    QString folder = getTemplateExportPath();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/templates");
    m_templatePath->setText(folder);
    // The baseline that storeTemplateFolder() compares with to tell an edit from an untouched
    // field.
    m_shownTemplateFolder = folder;
}

// Works at once and apart from Save: cancelling the dialog afterwards does not bring the files
// back.
void CTNGlobalSettingDialog::on_btn_delCache_clicked()
{
    CTNMsgDialog confirm(tr("Are you sure to clear the cache file?"),
        tr("Does not affect the use of historical drafts, if you need to use stickers, special effects and other "
           "materials will be downloaded again ?"),
        this, true, false);
    // The message lives on the stack, so it must not delete itself when it closes.
    confirm.setAttribute(Qt::WA_DeleteOnClose, false);
    confirm.setFixedSize(400, 185);
    confirm.setTitleDetailStyle(QStringLiteral("QLabel#labelTitleInfo{font-size: 16px;color: #FFFFFF;} "
                                               "QLabel#labelDetailInfo{font-size: 12px;color: #707070;}"));
    if (confirm.exec() != QDialog::Accepted)
        return;
    // Ticked only after the user agreed, and through the group this clears the other choice. It is
    // stored only if the dialog is saved.
    m_autoDelete->setChecked(true);
    const QString cache = CTNSDKCommonInterface::getCacheDir();
    // The open documents are collected at this moment, so that what they name now is kept. The
    // bridge pointer is null when none was given or when it has been destroyed since.
    cleanCacheFolder(cache, openTimelineDocuments(m_editorBridge));
    // Measured again rather than set to zero, as files still in use stay in the folder.
    m_cacheSize->setText(CTNSDKCommonInterface::getDirSizeText(cache));
}

// The folder is the one setting that can be refused, so it goes first: on failure nothing has been
// written and the dialog stays open for a correction.
void CTNGlobalSettingDialog::on_btn_save_clicked()
{
    if (!storeTemplateFolder())
        return;
    // Stored also when automatic deletion is off, so the number is still there when it is turned
    // on again.
    setRetainCacheDays(m_autoDeleteDays->value());
    setAutoDelCache(m_autoDelete->isChecked());
    // A disabled box is unticked whatever is stored; writing it would turn the stored choice off.
    if (m_decode->isEnabled())
        setHardDecode(m_decode->isChecked());
    if (m_encoding->isEnabled())
        setHardEncoding(m_encoding->isChecked());
    qDebug() << "isHardEncoding:" << isHardEncoding() << "IsHardDecode:" << isHardDecode();
    accept();
}

void CTNGlobalSettingDialog::on_btn_cancel_clicked()
{
    reject();
}

// Returns true for an untouched field, an emptied one and a usable folder, and false only after a
// message. Only the last two of the true cases write the setting.
bool CTNGlobalSettingDialog::storeTemplateFolder()
{
    const QString typed = m_templatePath->text().trimmed();
    // An unchanged field keeps what is stored, also a stored folder that went and shows the default.
    if (typed == m_shownTemplateFolder)
        return true;
    // Clearing the field drops the user's folder; the next load() then shows the default one.
    if (typed.isEmpty()) {
        setTemplateExportPath(QString());
        return true;
    }
    // Evens out the spelling before it is stored: "/data/out//old/../new/" becomes
    // "/data/out/new".
    const QString folder = QDir::cleanPath(typed);
    // The order counts: a relative path such as "templates" is refused before mkpath() could
    // create it under the working directory. mkpath() also succeeds for a folder that exists
    // already.
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        execShortMessage(tr("The templates cannot go to this folder"), this, false);
        return false;
    }
    setTemplateExportPath(folder);
    return true;
}

void CTNGlobalSettingDialog::on_btn_templateBrowse_clicked()
{
    // Kept only when the dialog is saved.
    const QString folder = selectExportPath(m_templatePath->text());
    // An empty result leaves the field alone; a picked folder is later handled like a typed one.
    if (!folder.isEmpty())
        m_templatePath->setText(folder);
}
