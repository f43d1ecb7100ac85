/*
 * Builds the main window's chrome and its audio panel, and ties the panel's controls to the ZR4
 * endpoint and to the state file. setup_gui runs setupWindow, reloads settings and themes, then
 * builds the panel. buildPanel creates the input and output columns, installs the handlers and
 * finally applies the stored state. Every control hook calls a std::function held by the window.
 * That function sends the change to vestrelControlEndpoint0, updates any readout, and then
 * rewrites the whole state file from panelValues. While a restore is running, restorePending makes
 * values that have not been applied yet get written exactly as they were stored.
 */
#include "gui/uis/windows/main_window/setup_main_window.h"

#include "main_window.h"
#include "gui/core/errors.h"
#include "gui/core/hooks.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/core/output.h"
#include "gui/core/style_template.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/functions_main_window.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "gui/widgets/py_grips/py_grips.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace vestrel::SetupMainWindow {

namespace {

// {_strip_title} is filled from the theme's "strip_title" colour; this style is shared by the gain
// readout's style below.
const char stripTitleStyle[] = "color:{_strip_title};background-color: none;";
const char gainValueStyle[] = "color:{_strip_title};font-size: 10px;background-color: none;";

// The setting is read afresh on every call, so the set-up and resize_grips see whatever the
// settings hold at that moment.
bool customTitleBar(const MainWindow& window) {
    return configBool(window.settings, {"custom_title_bar"});
}

QString color(const MainWindow& window, const char* key) {
    return themeColor(window.themes, key);
}

// The title text: a number or a boolean stands as its JSON text (42 gives "42");
// any other type but a string is refused.
QString appName(const MainWindow& window) {
    // The value is looked up once to check its type; strings go through configString, which
    // handles every remaining type.
    const Json& v = configValue(window.settings, {"app_name"});
    if (v.is_number() || v.is_boolean())
        return QString::fromStdString(v.dump());
    return configString(window.settings, {"app_name"});
}

// Every panel layout but the one that centres the speaker knob.
template <typename Layout> Layout* panelLayout() {
    // The layout has no parent; the caller adopts it with addLayout.
    auto* layout = new Layout();
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    layout->setAlignment(Qt::AlignHCenter);
    return layout;
}

// When enabled, the button shows black text on the colour named by colorKey. When disabled, it
// shows that colour as text on "dark_one". The size is fixed at 32 by 18.
PyPushButton* micButton(const MainWindow& window, const QString& text, const char* colorKey,
                        QWidget* parent) {
    PyPushButton::Options options;
    options.text = text;
    options.font_size = 10;
    options.font_color_enable = QStringLiteral("black");
    options.font_color_disable = color(window, colorKey);
    options.radius = 1;
    options.bg_color_enable = color(window, colorKey);
    options.bg_color_disable = color(window, "dark_one");
    options.shadow_color = color(window, colorKey);
    auto* button = new PyPushButton(options, parent);
    button->setFixedSize(32, 18);
    return button;
}

// Both states use the "dark_one" background, so enabled and disabled differ only in text colour;
// "dark_three" is used on hover.
PyPushButton* speakerButton(const MainWindow& window, const QString& text, QWidget* parent) {
    PyPushButton::Options options;
    options.text = text;
    options.radius = 4;
    options.font_color_enable = color(window, "speaker_knob");
    options.bg_color_disable = color(window, "dark_one");
    options.bg_color_enable = color(window, "dark_one");
    options.bg_color_hover = color(window, "dark_three");
    options.font_color_disable = color(window, "text_foreground");
    options.shadow_color = color(window, "speaker_knob");
    auto* button = new PyPushButton(options, parent);
    button->setMinimumHeight(40);
    button->setMinimumWidth(80);
    return button;
}

// The values written to the state file. While DIM is on the speaker entry is
// the level DIM returns to, so a restart dims from the user's level again
// instead of from the already dimmed one.
panel_state::Values panelValues(const MainWindow& window) {
    // Example: the knob is at -30, DIM is on and oldhedphoneValue is -10, so -10 is written as the
    // speaker entry.
    int speaker = window.speaker_knob->value;
    if (window.DIM_button->value != 0 && window.oldhedphoneValue)
        speaker = *window.oldhedphoneValue;
    panel_state::Values values = {window.micKnob->value,
                                  window.mic_intr_button->value,
                                  window.Button_20db->value,
                                  window.Button_48V->value,
                                  speaker,
                                  window.mute_button->value,
                                  window.DIM_button->value};
    // During a restore, an entry not yet applied overrides whatever value its control holds now.
    for (int i = 0; i < panel_state::KeyCount; ++i)
        if (window.restorePending[i])
            values[i] = *window.restorePending[i];
    return values;
}

// readStateFile throws Error for a file that cannot be read, and the error passes to the caller. A
// missing file applies nothing but still prints the line at the end.
void applyStoredState(MainWindow& window) {
    using namespace panel_state;
    if (const auto text = readStateFile()) {
        // Read once: every value applied rewrites the file.
        const ParseResult parsed = parseIni(*text);
        for (const QString& problem : parsed.problems)
            printErrorLine(problem);
        const ReadValues& v = parsed.values;
        // Each value applied rewrites the file. Until its turn, an entry is
        // written as stored, so a restore that ends part-way (a failed request,
        // a crash) leaves every stored value in the file.
        window.restorePending = v;
        // The guard clears restorePending on every exit, including an exception from a request, so
        // later stores write the controls' values again.
        const auto restored = qScopeGuard([&window] { window.restorePending = {}; });
        // The pending entry is cleared before set_value, so the store that the change triggers
        // takes the control's own value, after the control has applied its own limits.
        const auto take = [&](Key key) {
            window.restorePending[key].reset();
            return *v[key];
        };
        if (v[MicVolume])
            window.micKnob->set_value(take(MicVolume));
        if (v[MicInt])
            window.mic_intr_button->set_value(take(MicInt));
        if (v[Mic20db])
            window.Button_20db->set_value(take(Mic20db));
        if (v[Mic48V])
            window.Button_48V->set_value(take(Mic48V));
        // The speaker level is applied before DIM. The knob's resulting value becomes the return
        // level that DIM finds.
        if (v[SpeakerVolume]) {
            window.speaker_knob->set_value(take(SpeakerVolume));
            window.oldhedphoneValue = window.speaker_knob->value;
        }
        if (v[MuteStatus])
            window.mute_button->set_value(take(MuteStatus));
        if (v[DIMStatus])
            window.DIM_button->set_value(take(DIMStatus));
    }
    // Printed whether or not a file was found.
    printLine(QStringLiteral("restore data for mac"));
}

void setupWindow(MainWindow& window) {
    window.setWindowTitle(QStringLiteral("Vestrel "));
    // The endpoint must exist before installHandlers, because every handler sends its request
    // through it.
    window.vestrelControlEndpoint0 = std::make_unique<ControlZR4Endpoint0>();
    // A frameless window has no system border, so the eight grips below are made to resize it.
    if (customTitleBar(window)) {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
    }
    if (customTitleBar(window)) {
        window.left_grip = new PyGrips(&window, QStringLiteral("left"), window.hide_grips);
        window.right_grip = new PyGrips(&window, QStringLiteral("right"), window.hide_grips);
        window.top_grip = new PyGrips(&window, QStringLiteral("top"), window.hide_grips);
        window.bottom_grip = new PyGrips(&window, QStringLiteral("bottom"), window.hide_grips);
        window.top_left_grip = new PyGrips(&window, QStringLiteral("top_left"), window.hide_grips);
        window.top_right_grip =
            new PyGrips(&window, QStringLiteral("top_right"), window.hide_grips);
        window.bottom_left_grip =
            new PyGrips(&window, QStringLiteral("bottom_left"), window.hide_grips);
        window.bottom_right_grip =
            new PyGrips(&window, QStringLiteral("bottom_right"), window.hide_grips);
    }
    // A direct connection runs btn_clicked inside the emit, while sender() still names the button,
    // which setup_btns relies on.
    QObject::connect(window.ui.title_bar, &PyTitleBar::clicked, &window, &MainWindow::btn_clicked,
                     Qt::DirectConnection);
    QObject::connect(window.ui.title_bar, &PyTitleBar::released, &window, &MainWindow::btn_released,
                     Qt::DirectConnection);
    // For example, an app_name of 42 gives the title "Vestrel 42".
    if (customTitleBar(window))
        window.ui.title_bar->set_title(QStringLiteral("Vestrel ") + appName(window));
    else
        window.ui.title_bar->set_title(QStringLiteral("Vestrel "));
    QObject::connect(window.ui.left_column, &PyLeftColumn::clicked, &window,
                     &MainWindow::btn_clicked, Qt::DirectConnection);
    QObject::connect(window.ui.left_column, &PyLeftColumn::released, &window,
                     &MainWindow::btn_released, Qt::DirectConnection);
    MainFunctions::set_page(window, window.ui.load_pages->page_1);
    MainFunctions::set_right_column_menu(window, window.ui.right_column->menu_1);
}

// The panel's controls are made under the page the layouts place them on.
QWidget* panelPage(const MainWindow& window) {
    return window.ui.load_pages->page_1;
}

// Microphone gain knob with its readout, and the MIC/INT, 20dB and 48V buttons.
void buildInputColumn(MainWindow& window) {
    // Columns are added to baseLayout in call order, so the input column is placed to the left of
    // the output column.
    MainWindow* w = &window;
    QWidget* page = panelPage(window);
    w->inputLayout = panelLayout<QVBoxLayout>();
    w->baseLayout->addLayout(w->inputLayout);
    // Together with the spacing buildPanel adds after this call, the columns end up 40 px apart.
    w->baseLayout->addSpacing(20);
    w->inputLayout->addSpacing(10);

    w->inputLable = new QLabel(page);
    w->inputLable->setText(QStringLiteral("Input"));
    w->inputLable->setObjectName(QStringLiteral("stripTitle"));
    w->inputLable->setAlignment(Qt::AlignCenter);
    w->inputLable->setStyleSheet(fillStyleTemplate(
        QString::fromUtf8(stripTitleStyle), {{"_strip_title", color(window, "strip_title")}}));
    w->inputLayout->addWidget(w->inputLable);
    w->inputLayout->addSpacing(10);

    {
        PyKnob::Options options;
        options.max_value = 100;
        options.min_value = 0;
        options.progress_color = color(window, "mic_gain_knob_progress");
        options.text_color = color(window, "text_title");
        options.font_size = 8;
        options.bg_color = color(window, "mic_gain_knob_bg");
        options.enable_text = false;
        w->micKnob = new PyKnob(options, page);
    }
    // The knob's range is 0 to 100, and gainText shows half the value: 37 is shown as "18.5db".
    w->micKnob->value = 0;
    w->micKnob->setFixedSize(48, 48);
    w->inputLayout->addWidget(w->micKnob);

    w->microphoneLabel = new QLabel(page);
    // Shown until the first volume change sets the readout.
    w->microphoneLabel->setText(QStringLiteral("-oo"));
    w->microphoneLabel->setObjectName(QStringLiteral("gainValueLabel"));
    w->microphoneLabel->setAlignment(Qt::AlignHCenter);
    w->microphoneLabel->setStyleSheet(fillStyleTemplate(
        QString::fromUtf8(gainValueStyle), {{"_strip_title", color(window, "strip_title")}}));
    w->inputLayout->addWidget(w->microphoneLabel);
    w->inputLayout->addSpacing(10);

    w->micControlLayout = panelLayout<QVBoxLayout>();
    w->inputLayout->addLayout(w->micControlLayout);

    w->mic_intr_button = micButton(window, QStringLiteral("MIC"), "green", page);
    w->micControlLayout->addWidget(w->mic_intr_button);
    w->micControlLayout->addSpacing(4);

    w->Button_20db = micButton(window, QStringLiteral("20dB"), "oringe", page);
    w->micControlLayout->addWidget(w->Button_20db);
    w->micControlLayout->addSpacing(4);
    // The two spacings give a 16 px gap before the 48V button, against 4 px between MIC and 20dB.
    w->micControlLayout->addSpacing(12);

    w->Button_48V = micButton(window, QStringLiteral("48V"), "red", page);
    w->micControlLayout->addWidget(w->Button_48V);
    w->micControlLayout->addStretch();
    w->inputLayout->addStretch();
}

// The speaker knob over the MUTE and DIM buttons.
void buildOutputColumn(MainWindow& window) {
    MainWindow* w = &window;
    QWidget* page = panelPage(window);
    w->outputlayout = panelLayout<QVBoxLayout>();
    w->baseLayout->addLayout(w->outputlayout);

    {
        PyKnob::Options options;
        // The range is -80 to 0; the speaker handler sends 100 plus the value, so the device
        // receives 20 to 100.
        options.max_value = 0;
        options.min_value = -80;
        options.progress_color = color(window, "speaker_knob");
        options.text_color = color(window, "text_title");
        options.font_size = 20;
        options.bg_color = color(window, "dark_four");
        w->speaker_knob = new PyKnob(options, page);
    }
    w->speaker_knob->setFixedSize(150, 150);

    // Stretches on both sides centre the fixed 150 px knob.
    auto* center_layout = new QHBoxLayout();
    center_layout->addStretch(1);
    center_layout->addWidget(w->speaker_knob);
    center_layout->addStretch(1);
    w->outputlayout->addLayout(center_layout);

    w->mute_DIM_layout = panelLayout<QHBoxLayout>();

    w->mute_button = speakerButton(window, QStringLiteral("MUTE"), page);
    G_MONITOR_MUTE_BUTTON[0] = w->mute_button;
    w->mute_DIM_layout->addWidget(w->mute_button);
    w->mute_DIM_layout->addSpacing(10);

    w->DIM_button = speakerButton(window, QStringLiteral("DIM"), page);
    w->mute_DIM_layout->addWidget(w->DIM_button);
    w->mute_DIM_layout->addSpacing(10);
    w->outputlayout->addLayout(w->mute_DIM_layout);
}

// The last step of a handler, once the ZR4 has taken the change: a store
// that fails now must not undo the control, which would then disagree with
// the ZR4. The next store writes the change.
void storeTakenChange(MainWindow& window) {
    // ChangeKept passes through unchanged. Any other exception becomes a ChangeKept carrying its
    // message, so the caller can tell that the device change stands.
    try {
        callHook(window.storeDataForMac);
    } catch (const ChangeKept&) {
        throw;
    } catch (const std::exception& error) {
        throw ChangeKept(error.what());
    } catch (...) {
        throw ChangeKept("unknown exception");
    }
}

// What each control does: send its request, update its readout or caption,
// store the panel. A failed request leaves the control to put itself back
// (see undoIfRefused). The controls call the window's handlers, and the handlers
// the window's store, as they stand when called, so a replaced one is used.
void installHandlers(MainWindow& window) {
    MainWindow* w = &window;
    // The hook writes the state without printing the line that the public storeDataForMac prints.
    w->storeDataForMac = [w] { panel_state::writeStateFile(panelValues(*w)); };

    // The request goes first: if it throws, the readout and the store are skipped.
    w->micVolchange = [w](int value) {
        w->vestrelControlEndpoint0->set_mic_volume(1, value);
        w->microphoneLabel->setText(gainText(value));
        storeTakenChange(*w);
    };
    w->micKnob->valueChanged = [w](int value) { callHook(w->micVolchange, value); };

    w->mic_int_status = false;
    w->mic_intr_switch = [w](bool status) {
        w->vestrelControlEndpoint0->set_mic_int_switch(1, status);
        w->mic_intr_button->set_text(status ? QStringLiteral("INT") : QStringLiteral("MIC"));
        storeTakenChange(*w);
    };
    w->mic_intr_button->pressedHook = [w](bool status) { callHook(w->mic_intr_switch, status); };

    w->set20db = [w](bool status) {
        w->vestrelControlEndpoint0->set_mic_20_db(1, status);
        storeTakenChange(*w);
    };
    w->Button_20db->pressedHook = [w](bool status) { callHook(w->set20db, status); };

    w->set48V = [w](bool status) {
        w->vestrelControlEndpoint0->set_48V(1, status);
        storeTakenChange(*w);
    };
    w->Button_48V->pressedHook = [w](bool status) { callHook(w->set48V, status); };

    w->speakerVollumChangeed = [w](int db) {
        // Example: -30 dB is sent as 70.
        w->vestrelControlEndpoint0->set_headphone_volume(0, 100 + db);
        storeTakenChange(*w);
    };
    w->speaker_knob->valueChanged = [w](int db) { callHook(w->speakerVollumChangeed, db); };

    w->mutesend2Driver = [w](bool status) {
        w->vestrelControlEndpoint0->set_headphone_mute(0, status);
        storeTakenChange(*w);
    };
    w->mute_button->pressedHook = [w](bool status) { callHook(w->mutesend2Driver, status); };

    w->dimsStatus = false;
    // The DIM state and return level are saved before the change, so the second lambda can put
    // both back if the knob's new level is refused.
    w->DIMSet = [w](bool status) {
        const bool dimmedBefore = w->dimsStatus;
        const std::optional<int> returnLevelBefore = w->oldhedphoneValue;
        // The speaker knob puts itself back when its level is refused; DIM
        // then has not changed either.
        undoIfRefused(
            [&] {
                w->dimsStatus = status;
                // Example: with the knob at -10, turning DIM on records -10 and moves the knob to
                // -30; turning it off moves the knob back to -10. Turning DIM off with no recorded
                // level leaves the knob where it is.
                if (status) {
                    w->oldhedphoneValue = w->speaker_knob->value;
                    w->speaker_knob->set_value(*w->oldhedphoneValue - 20);
                } else if (w->oldhedphoneValue) {
                    w->speaker_knob->set_value(*w->oldhedphoneValue);
                }
            },
            [&] {
                w->dimsStatus = dimmedBefore;
                w->oldhedphoneValue = returnLevelBefore;
            });
        storeTakenChange(*w);
    };
    w->DIM_button->pressedHook = [w](bool status) { callHook(w->DIMSet, status); };

    w->restoreDataForMac = [w] { applyStoredState(*w); };
}

// The panel page: input column, output column, centred between stretches;
// then the stored state is applied through the controls.
void buildPanel(MainWindow& window) {
    // The stretches at both ends of baseLayout centre the two columns on the page.
    window.baseLayout = panelLayout<QHBoxLayout>();
    window.ui.load_pages->page_1_layout->addLayout(window.baseLayout);
    window.baseLayout->addStretch(1);
    buildInputColumn(window);
    window.baseLayout->addSpacing(20);
    buildOutputColumn(window);
    window.baseLayout->addStretch(1);

    // Handlers must exist before the restore, so that applying stored values sends them to the
    // device and stores them.
    installHandlers(window);
    callHook(window.restoreDataForMac);
}

} // namespace

// Built once on first call; the returned reference stays valid for the program's run.
const std::vector<ButtonDescription>& add_left_menus() {
    static const std::vector<ButtonDescription> menus = {
        {"icon_home.svg", "btn_home", "Home", "Home page", true, true},
        {"icon_widgets.svg", "btn_widgets", "Show Custom Widgets", "Show custom widgets", true,
         false},
        {"icon_add_user.svg", "btn_add_user", "Add Users", "Add users", true, false},
        {"icon_file.svg", "btn_new_file", "New File", "Create new file", true, false},
        {"icon_folder_open.svg", "btn_open_file", "Open File", "Open file", true, false},
        {"icon_save.svg", "btn_save", "Save File", "Save file", true, false},
        {"icon_info.svg", "btn_info", "Information", "Open informations", false, false},
        {"icon_settings.svg", "btn_settings", "Settings", "Open settings", false, false},
    };
    return menus;
}

const std::vector<ButtonDescription>& add_title_bar_menus() {
    // The title bar reads no label and no group.
    static const std::vector<ButtonDescription> menus = {
        {"icon_settings.svg", "btn_top_settings", "", "Top settings", true, false},
    };
    return menus;
}

// QObject::sender is only set inside a slot reached through a signal. The first of the three
// containers that is in such a call gives the button; otherwise the result is null.
QObject* setup_btns(MainWindow& window) {
    if (QObject* button = window.ui.title_bar ? window.ui.title_bar->sender() : nullptr)
        return button;
    if (QObject* button = window.ui.left_menu ? window.ui.left_menu->sender() : nullptr)
        return button;
    if (QObject* button = window.ui.left_column ? window.ui.left_column->sender() : nullptr)
        return button;
    return nullptr;
}

void setup_gui(MainWindow& window) {
    setupWindow(window);
    // Settings and themes are loaded again before the panel reads its colours.
    window.settings = Settings();
    window.themes = Themes();
    buildPanel(window);
}

// Any Error from the write reaches the caller before the line is printed.
void storeDataForMac(MainWindow& window) {
    panel_state::writeStateFile(panelValues(window));
    printLine(QStringLiteral("store data for mac"));
}

void restoreDataForMac(MainWindow& window) {
    applyStoredState(window);
}

void resize_grips(MainWindow& window) {
    // Grips exist only when the set-up made them.
    if (!customTitleBar(window) || !window.left_grip)
        return;
    // The lambdas read the size at each use, so every grip gets the current geometry.
    const auto w = [&] { return window.width(); };
    const auto h = [&] { return window.height(); };
    // Example: for an 800 by 600 window, the right grip starts at x 785, the bottom grip at y 585,
    // and the bottom-right grip at (780, 580).
    window.left_grip->setGeometry(5, 10, 10, h());
    window.right_grip->setGeometry(w() - 15, 10, 10, h());
    window.top_grip->setGeometry(5, 5, w() - 10, 10);
    window.bottom_grip->setGeometry(5, h() - 15, w() - 10, 10);
    window.top_right_grip->setGeometry(w() - 20, 5, 15, 15);
    window.bottom_left_grip->setGeometry(5, h() - 20, 15, 15);
    window.bottom_right_grip->setGeometry(w() - 20, h() - 20, 15, 15);
}

// The value is halved and shown with one decimal: 37 gives "18.5db" and 0 gives "0.0db".
QString gainText(int value) {
    return QString::number(value * 0.5, 'f', 1) + QStringLiteral("db");
}

} // namespace vestrel::SetupMainWindow
