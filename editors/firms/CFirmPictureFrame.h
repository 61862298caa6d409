#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A black frame that shows a firm's picture scaled to fit and centred, or, without a picture, its
// file name; a double click on it asks for a new picture.
class CFirmPictureFrame : public QWidget {
    Q_OBJECT

public:
    explicit CFirmPictureFrame(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture, const QString& fileName);
    const QImage& Picture() const { return m_picture; }
    const QString& FileName() const { return m_fileName; }

Q_SIGNALS:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    QString m_fileName;
};
