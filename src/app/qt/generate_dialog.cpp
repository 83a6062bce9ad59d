/*
 * Builds a dialog that turns either a protocol with numeric fields or an air-conditioner brand
 * with settings into a capture. The kind box refills the name box through FillNames, and the name
 * box rebuilds the form through RebuildForm. Each editor is named kFieldPrefix plus its field
 * name, which is how SetValue and Capture find it again. Capture reads the editors back into a
 * protocol request or a list of brand settings and hands them to the library. Place then either
 * shows the error or emits the levels with the chosen lane.
 */
#include "app/qt/generate_dialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vireo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The prefix marks the form's editors and keeps their lookup apart from other widgets.
constexpr char kFieldPrefix[] = "GenerateField_";

// A linear search by shown name; nullptr when no brand has it.
const aircon::BrandInfo* BrandNamed(const QString& name) {
    for (const aircon::BrandInfo& b : aircon::AirconBrands())
        if (Q(b.name) == name) return &b;
    return nullptr;
}

const protocols::ProtocolInfo* ProtocolNamed(const QString& name) {
    for (const protocols::ProtocolInfo& p : protocols::ListProtocols())
        if (Q(p.name) == name) return &p;
    return nullptr;
}

// A field's text as a number: decimal or 0x hexadecimal.
bool ReadNumber(const QString& text, uint64_t& out) {
    bool ok = false;
    const QString t = text.trimmed();
    // Only a leading 0x, in either case, switches to base 16: "0x1F" gives 31, "31" gives 31 and
    // "1F" fails.
    out = t.startsWith("0x", Qt::CaseInsensitive) ? t.mid(2).toULongLong(&ok, 16) : t.toULongLong(&ok, 10);
    return ok;
}

}  // namespace

GenerateDialog::GenerateDialog(const UiTextStore& texts, QWidget* parent) : QDialog(parent), texts_(texts) {
    // Shorthand for a text of the store as a QString.
    auto T = [&texts](const char* key) { return Q(texts.Get(key)); };
    setObjectName("GenerateDialog");
    setWindowTitle(T("sGenerateTitle"));

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName("GenerateKind");
    kindBox_->addItem(T("sGenerateProtocol"));
    kindBox_->addItem(T("sGenerateBrand"));
    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName("GenerateName");
    nameBox_->setMaxVisibleItems(20);
    auto* top = new QHBoxLayout;
    top->addWidget(kindBox_);
    top->addWidget(nameBox_, 1);

    form_ = new QWidget;
    formGrid_ = new QGridLayout(form_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form_);

    repeatsLabel_ = new QLabel(T("sGenerateRepeats"), this);
    repeatsBox_ = new QSpinBox(this);
    repeatsBox_->setObjectName("GenerateRepeats");
    // Repeats run from 0 to 50.
    repeatsBox_->setRange(0, 50);
    auto* laneLabel = new QLabel(T("sGenerateLane"), this);
    laneBox_ = new QComboBox(this);
    laneBox_->setObjectName("GenerateLane");
    laneBox_->addItem(Q(texts.Get("sMode3")));  // the lanes of mode File
    // Channel entries 1 to 4 stand for lanes 0 to 3, one box index above the lane.
    for (int i = 1; i <= 4; ++i) laneBox_->addItem(Q(texts.ChannelTitle()) + QString::number(i));
    // Starts on the first channel, lane 0.
    laneBox_->setCurrentIndex(1);
    auto* row = new QHBoxLayout;
    row->addWidget(repeatsLabel_);
    row->addWidget(repeatsBox_);
    row->addSpacing(16);
    row->addWidget(laneLabel);
    row->addWidget(laneBox_);
    row->addStretch(1);

    errorLabel_ = new QLabel(this);
    errorLabel_->setObjectName("GenerateError");
    errorLabel_->setWordWrap(true);
    errorLabel_->setStyleSheet("color: #b00000");

    placeButton_ = new QPushButton(T("sGeneratePlace"), this);
    placeButton_->setObjectName("GeneratePlace");
    // Default so Enter places the signal.
    placeButton_->setDefault(true);
    auto* close = new QPushButton(T("sCloseButton"), this);
    close->setObjectName("GenerateClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(placeButton_);

    auto* col = new QVBoxLayout(this);
    col->addLayout(top);
    col->addWidget(scroll, 1);
    col->addLayout(row);
    col->addWidget(errorLabel_);
    col->addLayout(buttons);

    // A kind change refills the names, which in turn rebuilds the form; a name change only
    // rebuilds it.
    connect(kindBox_, &QComboBox::currentIndexChanged, this, [this] { FillNames(); });
    connect(nameBox_, &QComboBox::currentIndexChanged, this, [this] { RebuildForm(); });
    connect(placeButton_, &QPushButton::clicked, this, &GenerateDialog::Place);
    // Only Close ends the dialog; Place leaves it open.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so the dialog opens with the names and form of the first kind.
    FillNames();
    resize(420, 420);
}

// The Kind values equal the box indices 0 and 1.
void GenerateDialog::SetKind(Kind kind) { kindBox_->setCurrentIndex(int(kind)); }

GenerateDialog::Kind GenerateDialog::CurrentKind() const { return Kind(kindBox_->currentIndex()); }

// findText with its defaults matches exactly and case-sensitively.
bool GenerateDialog::Select(const QString& name) {
    const int i = nameBox_->findText(name);
    if (i < 0) return false;
    nameBox_->setCurrentIndex(i);
    return true;
}

bool GenerateDialog::SetValue(const QString& field, const QString& text) {
    // Looked up inside form_ by object name; the editor's type decides how the text is applied.
    QWidget* w = form_->findChild<QWidget*>(kFieldPrefix + field);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        return true;
    }
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        // This matches the shown text, which for brand choices may be the translated word rather
        // than the value kept as data.
        const int i = box->findText(text);
        if (i < 0) return false;
        box->setCurrentIndex(i);
        return true;
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        // Text that is not a number leaves the spin box as it was.
        if (ok) spin->setValue(v);
        return ok;
    }
    return false;
}

void GenerateDialog::SetRepeats(int repeats) { repeatsBox_->setValue(repeats); }

// Lanes -1 to 3 map to indices 0 to 4; anything outside is clamped, so lane 7 selects the last
// channel.
void GenerateDialog::SetLane(int lane) { laneBox_->setCurrentIndex(std::clamp(lane, -1, 3) + 1); }

int GenerateDialog::Lane() const { return laneBox_->currentIndex() - 1; }

void GenerateDialog::FillNames() {
    // Blocked so clearing and refilling does not rebuild the form for each item; one RebuildForm
    // runs at the end.
    const QSignalBlocker hold(nameBox_);
    nameBox_->clear();
    if (CurrentKind() == Kind::Protocol) {
        for (const protocols::ProtocolInfo& p : protocols::ListProtocols()) nameBox_->addItem(Q(p.name));
    } else {
        for (const aircon::BrandInfo& b : aircon::AirconBrands()) nameBox_->addItem(Q(b.name));
    }
    // A brand sends its whole state in every press: repeats belong to protocols.
    repeatsBox_->setEnabled(CurrentKind() == Kind::Protocol);
    repeatsLabel_->setEnabled(CurrentKind() == Kind::Protocol);
    RebuildForm();
}

void GenerateDialog::RebuildForm() {
    errorLabel_->clear();
    // Taking item 0 until none is left empties every row, deleting each widget along with its
    // layout item, labels included.
    while (QLayoutItem* item = formGrid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString name = nameBox_->currentText();
    int row = 0;
    if (CurrentKind() == Kind::Protocol) {
        const protocols::ProtocolInfo* p = ProtocolNamed(name);
        // An unknown name leaves the form empty.
        if (!p) return;
        for (const protocols::FieldInfo& f : p->fields) {
            auto* edit = new QLineEdit(form_);
            edit->setObjectName(kFieldPrefix + Q(f.name));
            // A field with a default may stay empty; one without starts at its least value.
            if (!f.hasDefault) edit->setText(QString::number(f.min));
            // The range text fills in min and max and serves both as the tooltip and as the third
            // column.
            const QString range =
                Q(FillIn(texts_.Get("sGenerateRange"), {std::to_string(f.min), std::to_string(f.max)}));
            edit->setToolTip(range);
            formGrid_->addWidget(new QLabel(Q(f.name), form_), row, 0);
            formGrid_->addWidget(edit, row, 1);
            formGrid_->addWidget(new QLabel(range, form_), row, 2);
            ++row;
        }
    } else {
        const aircon::BrandInfo* b = BrandNamed(name);
        if (!b) return;
        for (const aircon::SettingInfo& s : b->settings) {
            // The label comes from the sAc_ text when the store has one, else from the raw setting
            // name.
            const std::string key = "sAc_" + s.name;
            const QString label = texts_.Has(key) ? Q(texts_.Get(key)) : Q(s.name);
            QWidget* editor = nullptr;
            if (s.kind == "number") {
                auto* spin = new QDoubleSpinBox(form_);
                // A step below 1, such as 0.5, shows one decimal place; larger steps show whole
                // numbers.
                spin->setDecimals(s.step < 1 ? 1 : 0);
                spin->setRange(s.min, s.max);
                spin->setSingleStep(s.step);
                // Fallback text that is not a number gives 0, which the spin box clamps into its
                // range.
                spin->setValue(QString::fromStdString(s.fallback).toDouble());
                editor = spin;
            } else {
                auto* box = new QComboBox(form_);
                const std::vector<std::string> values =
                    s.kind == "flag" ? std::vector<std::string>{"off", "on"} : s.values;
                // Each choice shows in the interface language and keeps the word the brand reads.
                for (const std::string& v : values) {
                    const std::string key = "sAcv_" + v;
                    // The item data keeps the brand's word; a translation is shown only when it
                    // exists and is not empty.
                    box->addItem(texts_.Has(key) && !texts_.Get(key).empty() ? Q(texts_.Get(key)) : Q(v), Q(v));
                }
                std::string fallback = s.fallback;
                if (s.kind == "flag")
                    fallback = (fallback == "1" || fallback == "on" || fallback == "true") ? "on" : "off";
                // findData gives -1 for a fallback not among the values, and max then picks the
                // first choice.
                box->setCurrentIndex(std::max(0, box->findData(Q(fallback))));
                editor = box;
            }
            editor->setObjectName(kFieldPrefix + Q(s.name));
            formGrid_->addWidget(new QLabel(label, form_), row, 0);
            formGrid_->addWidget(editor, row, 1);
            // The third column shows the setting's raw name beside its translated label.
            formGrid_->addWidget(new QLabel(Q(s.name), form_), row, 2);
            ++row;
        }
    }
    // A stretch after the last row keeps the rows at the top.
    formGrid_->setRowStretch(row, 1);
    // Widgets added to a form already on screen stay hidden until shown.
    for (QWidget* w : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
    // Rows keep their height; a long form scrolls instead of squeezing its editors.
    formGrid_->activate();
    form_->setMinimumHeight(formGrid_->sizeHint().height());
}

GeneratedCapture GenerateDialog::Capture() const {
    const QString name = nameBox_->currentText();
    if (CurrentKind() == Kind::Protocol) {
        protocols::GenerateRequest request;
        request.protocol = name.toStdString();
        request.repeats = repeatsBox_->value();
        const protocols::ProtocolInfo* p = ProtocolNamed(name);
        // An unknown protocol gives an error naming it and no levels.
        if (!p) return {{}, 0, FillIn(texts_.Get("sGenerateFailed"), {request.protocol})};
        for (const protocols::FieldInfo& f : p->fields) {
            auto* edit = form_->findChild<QLineEdit*>(kFieldPrefix + Q(f.name));
            // Only fields with text go into request.fields, in the protocol's field order.
            if (!edit || edit->text().trimmed().isEmpty()) continue;  // its default
            uint64_t value = 0;
            // The first unreadable field stops the capture and is reported as name=text.
            if (!ReadNumber(edit->text(), value))
                return {{}, 0, FillIn(texts_.Get("sGenerateFailed"), {f.name + "=" + edit->text().toStdString()})};
            request.fields.emplace_back(f.name, value);
        }
        return GenerateProtocolCapture(request, texts_);
    }
    std::vector<std::pair<std::string, std::string>> settings;
    if (const aircon::BrandInfo* b = BrandNamed(name)) {
        for (const aircon::SettingInfo& s : b->settings) {
            QWidget* w = form_->findChild<QWidget*>(kFieldPrefix + Q(s.name));
            // A box gives its data, the brand's word, not the shown translation; a spin box gives
            // its value as text, so 24.0 becomes "24".
            if (auto* box = qobject_cast<QComboBox*>(w))
                settings.emplace_back(s.name, box->currentData().toString().toStdString());
            if (auto* spin = qobject_cast<QDoubleSpinBox*>(w))
                settings.emplace_back(s.name, QString::number(spin->value()).toStdString());
        }
    }
    // A name that matches no brand sends no settings; GenerateBrandCapture still gets the name as
    // it stands.
    return GenerateBrandCapture(name.toStdString(), settings, texts_);
}

void GenerateDialog::Place() {
    const GeneratedCapture c = Capture();
    // On an error nothing is emitted and the dialog stays as it is.
    if (!c.error.empty()) {
        errorLabel_->setText(Q(c.error));
        return;
    }
    errorLabel_->clear();
    // The lane goes out as -1 to 3, from Lane.
    emit PlaceRequested(c.levels, Lane());
}

}  // namespace vireo
