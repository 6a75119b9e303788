#pragma once

#include <QString>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

namespace platform::media {

// Plays one sound or video file: a picture area that shows only for a video,
// then play, pause and stop buttons and a position slider. Playback starts
// and stops only through its buttons (or the calls below).
class MediaControl : public QWidget {
    Q_OBJECT
  public:
    explicit MediaControl(QWidget* parent = nullptr);
    ~MediaControl() override;

    // Opens a file; an empty or unreadable file leaves the control open on
    // nothing, its buttons doing nothing.
    void open(const QString& path);
    // Stops playback and releases the file. Harmless when nothing is open.
    void close();

    void play();
    void pause();
    void stop();

    QString fileName() const { return fileName_; }
    bool isPlaying() const;
    // The file could not be read (missing, not a medium).
    bool failed() const;
    // Position and length in milliseconds.
    qint64 position() const;
    qint64 duration() const;
    void setPosition(qint64 milliseconds);

    QMediaPlayer* player() const { return player_; }

  signals:
    // The picture area was shown or hidden: the window may resize.
    void videoShown(bool shown);

  private:
    void updateButtons();

    QString fileName_;
    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QVideoWidget* video_;
    QToolButton* playButton_;
    QToolButton* pauseButton_;
    QToolButton* stopButton_;
    QSlider* slider_;
    QLabel* time_;
};

}  // namespace platform::media
