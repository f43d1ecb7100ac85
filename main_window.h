#pragma once

#include "ControlZR4Endpoint0.h"
#include "gui/core/config_value.h"
#include "gui/uis/windows/main_window/main_window_host.h"
#include "gui/uis/windows/main_window/panel_state_file.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace vestrel {

class Mixer;
class PyGrips;
class PyKnob;
class PyPushButton;
class TrayIcon;

// The application's one window. It owns the widget tree, the tray icon, the
// device and every panel control; the control panel's set-up fills in the
// panel fields below.
class MainWindow : public QMainWindow, public MainWindowHost {
    Q_OBJECT
public:
    // Builds the tree, the tray icon and the panel, stores and restores the
    // panel state and shows the window. Throws when any of it fails.
    MainWindow();
    ~MainWindow() override;

    static qint64 convert_to_signed_16bit(qint64 value);

    // Hides the window; the application keeps running with its tray icon.
    void close() override;

    void traySetting();
    void trayShow();
    void trayExit();

    // `relative_path` in the application folder, normalised.
    static QString resource_path(const QString& relative_path);

    QMainWindow* mainWindow() override { return this; }

    // Not called by the program. The first fills G_PANEL_INFO and writes it to
    // "pannel.json"; the second applies a non-empty `pannelSettings` to the
    // controls and shows the window.
    void storePannelData();
    void restorePannelData();

    // A hidden top-level window of its own, so no widget parent owns it.
    std::unique_ptr<TrayIcon> tray_icon;
    QIcon icon;
    ConfigItems settings;
    Json pannelSettings;
    bool hide_grips = false;
    ConfigItems themes;

    // How the tray's "&Quit" ends the application; tests replace it.
    std::function<void(int)> exitApplication;

    // Filled in by the control panel's set-up.
    std::unique_ptr<ControlZR4Endpoint0> vestrelControlEndpoint0;
    PyGrips* left_grip = nullptr;
    PyGrips* right_grip = nullptr;
    PyGrips* top_grip = nullptr;
    PyGrips* bottom_grip = nullptr;
    PyGrips* top_left_grip = nullptr;
    PyGrips* top_right_grip = nullptr;
    PyGrips* bottom_left_grip = nullptr;
    PyGrips* bottom_right_grip = nullptr;
    QHBoxLayout* baseLayout = nullptr;
    QVBoxLayout* inputLayout = nullptr;
    QLabel* inputLable = nullptr;
    PyKnob* micKnob = nullptr;
    QLabel* microphoneLabel = nullptr;
    QVBoxLayout* micControlLayout = nullptr;
    bool mic_int_status = false;
    PyPushButton* mic_intr_button = nullptr;
    PyPushButton* Button_20db = nullptr;
    PyPushButton* Button_48V = nullptr;
    QVBoxLayout* outputlayout = nullptr;
    PyKnob* speaker_knob = nullptr;
    QHBoxLayout* mute_DIM_layout = nullptr;
    PyPushButton* mute_button = nullptr;
    bool dimsStatus = false;
    PyPushButton* DIM_button = nullptr;
    // The speaker level DIM returns to; none until DIM or a restore sets it.
    std::optional<int> oldhedphoneValue;
    // While a restore applies the stored state: the stored values of the
    // entries not applied yet, which every store writes in their place.
    panel_state::ReadValues restorePending;

    // Controls of the panel record and strip containers that the program does
    // not build; a caller places them. The record operations skip an absent (or
    // deleted) control; a strip builder fails without its container.
    QPointer<PyKnob> hp_knob;
    QPointer<PyKnob> cue_knob;
    QPointer<PyPushButton> speakr1_choice;
    QPointer<PyPushButton> speaker2_choice;
    QPointer<PyPushButton> speaker3_choice;
    QPointer<PyPushButton> StButton;
    QPointer<PyPushButton> Button_5_1;
    QPointer<PyPushButton> Button_7_1;
    QPointer<PyPushButton> Button_All;
    QPointer<PyPushButton> headphoneMuteButton;
    std::optional<bool> muteStatus;
    std::optional<bool> headphoneMuteStatus;
    QPointer<Mixer> mixer_input;
    QPointer<Mixer> mixer_playback;
    QPointer<Mixer> mixer_output;

    // The panel's handlers, bound to this window by the set-up.
    std::function<void()> storeDataForMac;
    std::function<void(int)> micVolchange;
    std::function<void(bool)> mic_intr_switch;
    std::function<void(bool)> set20db;
    std::function<void(bool)> set48V;
    std::function<void(int)> speakerVollumChangeed;
    std::function<void(bool)> mutesend2Driver;
    std::function<void(bool)> DIMSet;
    std::function<void()> restoreDataForMac;

public slots:
    void btn_clicked();
    void btn_released();
    void app_quit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dispatchClicked();
};

} // namespace vestrel
