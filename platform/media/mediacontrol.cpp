/*
 * Wraps a Qt media player in a widget. Buttons and slider call into the player, and the player's
 * signals come back to move the slider, refresh the time text, show or hide the picture and enable
 * the buttons. The stored file name and the player's error state together decide whether the
 * controls respond, so code that changes the name calls updateButtons() afterwards.
 */
#include "platform/media/mediacontrol.h"

#include <QAudioOutput>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVideoWidget>

namespace platform::media {

namespace {

// Whole seconds, rounded down, with minutes that run past 59: 754000 ms gives 12:34 and 3900000 ms
// gives 65:00.
QString clock(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

MediaControl::MediaControl(QWidget* parent)
    : QWidget(parent),
      player_(new QMediaPlayer(this)),
      audio_(new QAudioOutput(this)),
      video_(new QVideoWidget(this)),
      playButton_(new QToolButton(this)),
      pauseButton_(new QToolButton(this)),
      stopButton_(new QToolButton(this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      time_(new QLabel(this)) {
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    video_->hide();
    playButton_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    pauseButton_->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    stopButton_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    playButton_->setObjectName(QStringLiteral("play"));
    pauseButton_->setObjectName(QStringLiteral("pause"));
    stopButton_->setObjectName(QStringLiteral("stop"));
    slider_->setObjectName(QStringLiteral("position"));
    // An empty range until the player reports a length.
    slider_->setRange(0, 0);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(2, 2, 2, 2);
    controls->addWidget(playButton_);
    controls->addWidget(pauseButton_);
    controls->addWidget(stopButton_);
    controls->addWidget(slider_, 1);
    controls->addWidget(time_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(video_, 1);
    layout->addLayout(controls);

    connect(playButton_, &QToolButton::clicked, this, &MediaControl::play);
    connect(pauseButton_, &QToolButton::clicked, this, &MediaControl::pause);
    connect(stopButton_, &QToolButton::clicked, this, &MediaControl::stop);
    // sliderMoved comes only from a user's drag, so the setValue() calls made during playback do
    // not seek the player.
    connect(slider_, &QSlider::sliderMoved, this,
            [this](int value) { player_->setPosition(value); });
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        // A slider holds an int, so a length above INT_MAX milliseconds, almost 25 days, is
        // capped.
        slider_->setRange(0, static_cast<int>(std::min<qint64>(d, INT_MAX)));
        time_->setText(clock(player_->position()) + QStringLiteral(" / ") + clock(d));
    });
    connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        // While the user holds the handle, playback must not pull it away; the time text still
        // follows.
        if (!slider_->isSliderDown())
            slider_->setValue(static_cast<int>(std::min<qint64>(p, INT_MAX)));
        time_->setText(clock(p) + QStringLiteral(" / ") + clock(player_->duration()));
    });
    connect(player_, &QMediaPlayer::hasVideoChanged, this, [this](bool video) {
        video_->setVisible(video);
        emit videoShown(video);
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { updateButtons(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this] { updateButtons(); });
    updateButtons();
}

MediaControl::~MediaControl() { close(); }

void MediaControl::open(const QString& path) {
    // close() clears the name, so it has to run before the new one is stored.
    close();
    fileName_ = path;
    if (!path.isEmpty())
        player_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    updateButtons();
}

void MediaControl::close() {
    player_->stop();
    player_->setSource(QUrl());
    fileName_.clear();
    // If the player's own signal has already hidden the picture, this test keeps videoShown from
    // being sent twice.
    if (video_->isVisible()) {
        video_->hide();
        emit videoShown(false);
    }
    updateButtons();
}

void MediaControl::play() {
    if (!fileName_.isEmpty() && !failed()) player_->play();
}

void MediaControl::pause() { player_->pause(); }

void MediaControl::stop() { player_->stop(); }

bool MediaControl::isPlaying() const {
    return player_->playbackState() == QMediaPlayer::PlayingState;
}

bool MediaControl::failed() const {
    // A bad file can show up as a status or as an error, so either one counts.
    return player_->mediaStatus() == QMediaPlayer::InvalidMedia ||
           player_->error() != QMediaPlayer::NoError;
}

qint64 MediaControl::position() const { return player_->position(); }

qint64 MediaControl::duration() const { return player_->duration(); }

void MediaControl::setPosition(qint64 milliseconds) { player_->setPosition(milliseconds); }

void MediaControl::updateButtons() {
    // With a usable file, exactly one of play and pause is enabled; paused and stopped both offer
    // play.
    const bool open = !fileName_.isEmpty() && !failed();
    playButton_->setEnabled(open && !isPlaying());
    pauseButton_->setEnabled(open && isPlaying());
    stopButton_->setEnabled(open && player_->playbackState() != QMediaPlayer::StoppedState);
    slider_->setEnabled(open);
}

}  // namespace platform::media
