/*
 * Builds a labelled field around a child editor, a QPlainTextEdit for the multiRoute type and a
 * QLineEdit for the others, and draws the outline and the label itself. Only one of lineEdit_ and
 * textEdit_ is set, and the shared methods use whichever exists. Edits and focus changes lead to
 * updateFloat(), which moves the label between its resting place and the top edge by way of
 * floatProgress_, from 0 to 1, read at each paint. For a password, obscured_ is the state that the
 * echo mode, the input hints and the eye follow.
 */
#include "components/kit/DVInput.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QtMath>

#include "components/kit/DVIconButton.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"
#include "components/kit/PasswordBulletStyle.h"

namespace drevik::components {
namespace {

constexpr int kInputPadding = 8;
constexpr int kPrefix = 10;
constexpr qreal kRadius = 5;
constexpr int kTextSize = 15;
constexpr qreal kFloatedScale = 0.8;
constexpr int kSingleLineHeight = 50;
constexpr int kMultiLineHeight = 100;
constexpr int kEyeSize = 22;

// The outline with an opening in its top edge where the floating label sits.
QPainterPath outlineWithGap(const QRectF& box, qreal radius, qreal gapStart, qreal gapWidth) {
    // The path starts at the right end of the opening, runs clockwise and stops at the left end
    // without closing, so stroking it leaves the opening bare. The qMax calls keep both ends off
    // the rounded corner. With a gap width of 0 both ends meet at gapStart and the outline looks
    // whole.
    QPainterPath path;
    const qreal top = box.top();
    const qreal left = box.left();
    const qreal right = box.right();
    const qreal bottom = box.bottom();
    const qreal d = radius * 2;
    path.moveTo(qMax(gapStart + gapWidth, left + radius), top);
    path.lineTo(right - radius, top);
    // Qt counts angles counter-clockwise from three o'clock, so each sweep of -90 turns a corner
    // clockwise.
    path.arcTo(QRectF(right - d, top, d, d), 90, -90);
    path.lineTo(right, bottom - radius);
    path.arcTo(QRectF(right - d, bottom - d, d, d), 0, -90);
    path.lineTo(left + radius, bottom);
    path.arcTo(QRectF(left, bottom - d, d, d), 270, -90);
    path.lineTo(left, top + radius);
    path.arcTo(QRectF(left, top, d, d), 180, -90);
    path.lineTo(qMax(gapStart, left + radius), top);
    return path;
}

}  // namespace

// obscured_ is worked out from options_, since the parameter has been moved from by then. Members
// are initialised in the order they are declared, so options_ has to be declared before obscured_.
DVInput::DVInput(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      obscured_(options_.type == DVInputType::password) {
    ensureKitReady();
    buildEditor();
    floatAnimation_.setDuration(150);
    floatAnimation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&floatAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        floatProgress_ = v.toReal();
        update();
    });
    // Without a width the field stretches sideways; its height stays at what sizeHint() gives in
    // both cases.
    const bool fullWidth = !options_.width.has_value();
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateFloat();
    floatProgress_ = floating_ ? 1 : 0;
}

void DVInput::buildEditor() {
    auto* row = new QHBoxLayout(this);
    const bool hasTrailing = options_.type == DVInputType::password ||
                             (options_.type == DVInputType::multiRoute && options_.trailing);
    // The row starts below topInset(), as the drawn outline does, so a single-line editor is
    // centred in the outline and not in the whole widget.
    row->setContentsMargins(kInputPadding + kPrefix, topInset(), hasTrailing ? 4 : kInputPadding,
                            0);
    row->setSpacing(4);

    QPalette palette = this->palette();
    // Children are painted over their parent, so an editor with a filled background would cover
    // the resting label drawn beneath it.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, colours::navy);
    palette.setColor(QPalette::Highlight, colours::cyan);
    palette.setColor(QPalette::HighlightedText, colours::white);

    if (options_.type == DVInputType::multiRoute) {
        textEdit_ = new QPlainTextEdit(this);
        textEdit_->setFrameShape(QFrame::NoFrame);
        textEdit_->setPalette(palette);
        textEdit_->viewport()->setAutoFillBackground(false);
        textEdit_->setFont(KitFonts::text(kTextSize));
        // Tab moves on to the next control instead of typing a tab character.
        textEdit_->setTabChangesFocus(true);
        // Lines start where a single-line field's text starts.
        textEdit_->document()->setDocumentMargin(2);
        textEdit_->setInputMethodHints(inputHints());
        textEdit_->setAccessibleName(options_.label);
        textEdit_->installEventFilter(this);
        // The 8 + 4 pixels above the text are counted again in paintEvent(), which rests the label
        // on the first line; change both together.
        row->setContentsMargins(kInputPadding + kPrefix, topInset() + kInputPadding + 4,
                                hasTrailing ? 4 : kInputPadding, kInputPadding);
        row->addWidget(textEdit_);
        connect(textEdit_, &QPlainTextEdit::textChanged, this, [this] {
            updateFloat();
            emit textChanged(textEdit_->toPlainText());
        });
        if (options_.trailing) {
            options_.trailing->setParent(this);
            row->addWidget(options_.trailing, 0, Qt::AlignTop);
        }
        setFocusProxy(textEdit_);
        return;
    }

    lineEdit_ = new QLineEdit(this);
    lineEdit_->setFrame(false);
    lineEdit_->setPalette(palette);
    lineEdit_->setFont(KitFonts::text(kTextSize));
    lineEdit_->setTextMargins(0, 0, 0, 0);
    lineEdit_->setAccessibleName(options_.label);
    lineEdit_->installEventFilter(this);
    // setStyle() does not take ownership, so the style is made a child of the editor and is
    // deleted with it.
    auto* bullets = new PasswordBulletStyle();
    bullets->setParent(lineEdit_);
    lineEdit_->setStyle(bullets);
    // With filters the length is limited after filtering (see applyFilters), so that a pasted
    // text keeps as many allowed characters as fit.
    if (options_.maxLength && options_.inputFilters.empty()) {
        lineEdit_->setMaxLength(*options_.maxLength);
    }
    row->addWidget(lineEdit_, 1, Qt::AlignVCenter);
    // textEdited comes from the user's edits only, not from setText(). So the setText() inside
    // applyFilters() does not call it again, and a text set by code is not filtered.
    connect(lineEdit_, &QLineEdit::textEdited, this, &DVInput::applyFilters);
    connect(lineEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        updateFloat();
        emit textChanged(text);
    });
    connect(lineEdit_, &QLineEdit::returnPressed, this, [this] {
        if (options_.onSubmitted) {
            // A copy is run, so that a callback which calls setOnSubmitted() does not destroy
            // itself while it is running.
            auto callback = options_.onSubmitted;
            callback();
        }
    });

    if (options_.type == DVInputType::password) {
        eye_ =
            new DVIconButton(DVIcon(MaterialIcon::visibilityOff, kEyeSize, colours::disabledGrey),
                             options_.label, this);
        eye_->setCheckable(true);
        row->addWidget(eye_, 0, Qt::AlignVCenter);
        connect(eye_, &QAbstractButton::toggled, this,
                [this](bool revealed) { setObscured(!revealed); });
    }
    setFocusProxy(lineEdit_);
    // Fields that hide nothing need this call too: it is where the line editor gets its input
    // hints. It comes after the eye is made, so that the eye gets its first icon and name.
    applyObscured();
}

// The hints add up from the type, the autofill hints and the hidden state, so they must be set
// again when obscured_ changes. They guide on-screen keyboards and do not reject characters; the
// input filters do that.
Qt::InputMethodHints DVInput::inputHints() const {
    Qt::InputMethodHints hints;
    switch (options_.type) {
        case DVInputType::number:
            hints |= Qt::ImhDigitsOnly;
            break;
        case DVInputType::ipAddr:
            hints |= Qt::ImhFormattedNumbersOnly;
            break;
        case DVInputType::multiRoute:
            hints |= Qt::ImhMultiLine;
            break;
        default:
            break;
    }
    for (DVAutofillHint hint : options_.autofillHints) {
        switch (hint) {
            case DVAutofillHint::email:
                hints |= Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
                break;
            case DVAutofillHint::password:
                hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
                break;
            case DVAutofillHint::oneTimeCode:
                hints |= Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
                break;
            case DVAutofillHint::username:
                hints |= Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
                break;
        }
    }
    if (obscured_) {
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                 Qt::ImhNoAutoUppercase;
    }
    return hints;
}

QString DVInput::text() const {
    return lineEdit_ ? lineEdit_->text() : textEdit_->toPlainText();
}

// setPlainText() resets the cursor and the undo history even when the text is the same, so an
// equal text is left alone.
void DVInput::setText(const QString& text) {
    if (lineEdit_) {
        lineEdit_->setText(text);
    } else if (textEdit_->toPlainText() != text) {
        textEdit_->setPlainText(text);
    }
}

void DVInput::setLabel(const QString& label) {
    options_.label = label;
    editor()->setAccessibleName(label);
    nameEye();
    update();
}

void DVInput::setEyeNames(const QString& show, const QString& hide) {
    eyeShowName_ = show;
    eyeHideName_ = hide;
    nameEye();
}

void DVInput::nameEye() {
    if (!eye_) {
        return;
    }
    // Named after what a press does, not after the field: a screen reader user otherwise hears
    // two controls called "Password" and cannot tell the toggle from the field.
    const QString& name = obscured_ ? eyeShowName_ : eyeHideName_;
    // The label stands in until setEyeNames() has given a name for this state.
    eye_->setAccessibleName(name.isEmpty() ? options_.label : name);
}

void DVInput::setOnSubmitted(std::function<void()> onSubmitted) {
    options_.onSubmitted = std::move(onSubmitted);
}

void DVInput::setObscured(bool obscured) {
    // Only a password field ever hides its text.
    if (options_.type != DVInputType::password || obscured_ == obscured) {
        return;
    }
    // The state changes first, because applyObscured() and the methods it calls read it.
    obscured_ = obscured;
    applyObscured();
}

void DVInput::applyObscured() {
    if (!lineEdit_) {
        return;
    }
    lineEdit_->setEchoMode(obscured_ ? QLineEdit::Password : QLineEdit::Normal);
    lineEdit_->setInputMethodHints(inputHints());
    if (eye_) {
        // The state can also change from code, so the eye is brought in line here. Without the
        // block, setChecked() would emit toggled and call setObscured() again.
        const QSignalBlocker quiet(eye_);
        eye_->setChecked(!obscured_);
        eye_->setDvIcon(obscured_
                            ? DVIcon(MaterialIcon::visibilityOff, kEyeSize, colours::disabledGrey)
                            : DVIcon(MaterialIcon::visibility, kEyeSize, colours::gradientBlue));
        nameEye();
    }
}

// Keeps the characters that pass every filter and moves the cursor back by one for each dropped
// character before it. With a digits filter, typing "a" into "12" after the 1 gives "1a2" with the
// cursor at 2; the "a" is dropped, leaving "12" with the cursor at 1.
void DVInput::applyFilters(const QString& edited) {
    if (options_.inputFilters.empty()) {
        return;
    }
    QString kept;
    kept.reserve(edited.size());
    int cursor = lineEdit_->cursorPosition();
    for (int i = 0; i < edited.size(); ++i) {
        const QChar c = edited.at(i);
        bool allowed = true;
        for (const auto& filter : options_.inputFilters) {
            allowed = allowed && filter(c);
        }
        if (allowed) {
            kept.append(c);
        } else if (i < lineEdit_->cursorPosition()) {
            --cursor;
        }
    }
    // Cutting after the filters spends the limit on allowed characters only: with digits and a
    // limit of 4, a pasted "1a2b3c45" becomes "1234".
    if (options_.maxLength && kept.size() > *options_.maxLength) {
        kept.truncate(*options_.maxLength);
    }
    // setText() moves the cursor to the end and clears the undo history, so it is called only when
    // something was dropped, and the cursor is then put back within the new length.
    if (kept != edited) {
        lineEdit_->setText(kept);
        lineEdit_->setCursorPosition(qBound(0, cursor, int(kept.size())));
    }
}

bool DVInput::isLabelFloating() const {
    return floating_;
}

QWidget* DVInput::editor() const {
    return lineEdit_ ? static_cast<QWidget*>(lineEdit_) : static_cast<QWidget*>(textEdit_);
}

// The label floats while the editor has focus or holds text. This runs at every edit, and the
// early return keeps typing from restarting the animation.
void DVInput::updateFloat() {
    const bool floating = editor()->hasFocus() || !text().isEmpty();
    if (floating == floating_) {
        return;
    }
    floating_ = floating;
    floatAnimation_.stop();
    // Starting from the present progress lets a label turn back midway without a jump: caught at
    // 0.4 on its way up, it goes from 0.4 down to 0.
    floatAnimation_.setStartValue(floatProgress_);
    floatAnimation_.setEndValue(floating ? 1.0 : 0.0);
    if (isVisible()) {
        floatAnimation_.start();
    } else {
        // A field not on screen has nothing to animate, so its label goes straight to its final
        // place.
        floatProgress_ = floating ? 1 : 0;
    }
    update();
}

bool DVInput::eventFilter(QObject* watched, QEvent* event) {
    // The focus lies with the editor, not with this widget, so its events are watched here.
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            updateFloat();
        } else if (textEdit_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Plain Enter starts a new line in the multi-line editor, so submitting takes Ctrl as
            // well. The key is consumed even when no callback is set.
            if (enter && (key->modifiers() & Qt::ControlModifier)) {
                if (options_.onSubmitted) {
                    auto callback = options_.onSubmitted;
                    callback();
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The font has to be sized in pixels: paintEvent() and topInset() scale its pixelSize(), which is
// -1 for a font sized in points.
QFont DVInput::labelFont() const {
    const bool plain = options_.type == DVInputType::text || options_.type == DVInputType::password;
    return KitFonts::text(plain ? 14 : 13, plain ? QFont::Normal : QFont::DemiBold);
}

// The height of the outline alone; the size hints add topInset() for the label above it.
int DVInput::boxHeight() const {
    if (options_.height) {
        return *options_.height;
    }
    return options_.type == DVInputType::multiRoute ? kMultiLineHeight : kSingleLineHeight;
}

QSize DVInput::sizeHint() const {
    return {options_.width.value_or(280), boxHeight() + topInset()};
}

QSize DVInput::minimumSizeHint() const {
    return {options_.width.value_or(120), boxHeight() + topInset()};
}

void DVInput::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The label is drawn as two spaces, the label and one space, so that the opening it cuts into
    // the outline leaves air on both sides.
    const QString shown = QStringLiteral("  ") + options_.label + QStringLiteral(" ");
    QFont font = labelFont();
    const qreal restingSize = font.pixelSize();
    // Goes from the full size at progress 0 to 80% at 1: a 14 pixel label is 12.6 halfway, rounded
    // to 13, and 11.2 at the end, rounded to 11.
    const qreal size = restingSize + (restingSize * kFloatedScale - restingSize) * floatProgress_;
    font.setPixelSize(qMax(1, qRound(size)));
    const QFontMetricsF metrics(font);
    const qreal gapWidth = options_.label.isEmpty() ? 0 : metrics.horizontalAdvance(shown);

    // The half pixel puts the middle of the 1 pixel pen on pixel centres, so straight edges stay
    // sharp and inside the widget.
    const QRectF box =
        QRectF(0, topInset(), width(), height() - topInset()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor colour = isEnabled() ? colours::navy : colours::disabledGrey;
    // The opening widens with the progress, so the outline is whole while the label rests inside
    // it.
    painter.strokePath(outlineWithGap(box, kRadius, kInputPadding, gapWidth * floatProgress_),
                       QPen(colour, 1));
    if (options_.label.isEmpty()) {
        return;
    }
    // At rest the label lies on the first line of a multi-line editor, or in the middle of a
    // single-line box.
    const qreal restingCentre =
        textEdit_ ? box.top() + kInputPadding + 4 + QFontMetricsF(textEdit_->font()).height() / 2
                  : box.center().y();
    // Ends on the top edge itself, so the floated label sits half above it. In a box 50 high the
    // centre goes from 25 to 0.5 below the inset, passing 12.75 halfway.
    const qreal centre = restingCentre + (box.top() - restingCentre) * floatProgress_;
    const QRectF labelBox(kInputPadding, centre - metrics.height() / 2, gapWidth + 2,
                          metrics.height());
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

int DVInput::topInset() const {
    // Room above the outline for the upper half of the floating label.
    QFont font = labelFont();
    // The same rounding as in paintEvent() at full progress, so the room matches the label as
    // drawn.
    font.setPixelSize(qMax(1, qRound(font.pixelSize() * kFloatedScale)));
    // Rounded up so that the label's top is not clipped: a height of 13 needs 6.5 and gets 7.
    return qCeil(QFontMetricsF(font).height() / 2);
}

}  // namespace drevik::components
