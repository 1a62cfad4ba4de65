/*
 * Builds the logo, slogan and caller's content as one column, puts it into a LayoutCentered frame
 * and keeps that frame's footer current. refreshFooter() sets the version and language texts once
 * at construction, then again whenever the auth state or the locale changes.
 */
#include "screens/auth/LandingPageLayout.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/ChangeLanguageDialog.h"
#include "components/kit/KitAssets.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AuthProvider.h"
#include "screens/frame/LayoutCentered.h"

namespace drevik::screens {

namespace {
constexpr QSize kLogoSize{350, 100};
constexpr int kGapAboveContent = 28;
constexpr int kGapBelowContent = 56;
}  // namespace

LandingPageLayout::LandingPageLayout(providers::AppContext& context, QWidget* content,
                                     bool showFooter, QWidget* parent)
    : QWidget(parent), context_(context) {
    components::ensureKitReady();
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no automatic spacing, the gaps around the content are exactly kGapAboveContent and
    // kGapBelowContent.
    layout->setSpacing(0);
    auto* logo = new QLabel(column);
    logo->setFixedSize(kLogoSize);
    // The pixel ratio is read once, here, and passed along with the logical size of 350 by 100.
    logo->setPixmap(components::KitAssets::render(components::KitAssets::logo(), kLogoSize,
                                                  devicePixelRatioF()));
    logo->setAccessibleName("Drevik ORLU");
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    auto* slogan = new QLabel(kSlogan, column);
    slogan->setObjectName("slogan");
    slogan->setFont(components::KitFonts::text(18, QFont::DemiBold));
    QPalette palette = slogan->palette();
    palette.setColor(QPalette::WindowText, components::colours::navy);
    slogan->setPalette(palette);
    layout->addWidget(slogan, 0, Qt::AlignHCenter);
    layout->addSpacing(kGapAboveContent);
    // Adding the content to the layout makes column its parent, which is how ownership passes from
    // the caller to this widget tree.
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addSpacing(kGapBelowContent);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new LayoutCentered(column, showFooter, this);
    outer->addWidget(frame_);
    // The callback captures this and is held by frame_, a child of this widget.
    frame_->setOnLanguage(
        [this] { components::showChangeLanguageDialog(this, context_.locale()); });
    // The version may still be unset at construction, so the footer listens to auth changes as
    // well as to the language.
    connect(&context_.auth(), &providers::AuthProvider::changed, this,
            &LandingPageLayout::refreshFooter);
    connect(&context_.locale(), &i18n::LocaleSettings::localeChanged, this,
            &LandingPageLayout::refreshFooter);
    // The connections report later changes only; this call fills in the first texts.
    refreshFooter();
}

QString LandingPageLayout::versionText() const {
    const auto& version = context_.auth().currentVersion();
    // Until the current version is known, "..." takes the place of its tag inside the translated
    // text.
    return context_.locale().translations().common().versionVersion(
        version ? QString::fromStdString(version->tag) : QStringLiteral("..."));
}

void LandingPageLayout::refreshFooter() {
    frame_->setFooterText(versionText());
    frame_->setLanguageText(context_.locale().translations().common().changeLanguage());
}

}  // namespace drevik::screens
