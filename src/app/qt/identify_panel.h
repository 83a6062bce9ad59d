// The identify panel: a tab among the lower panels that names the remotes (maker, model, button,
// score) whose buttons send the newest capture, followed capture by capture, and "import this
// remote": every button of the chosen candidate into the favourites or as capture files.
//
// The index is built in the background at first use (the first capture or the first look at the
// tab) and again when the identify folders change; asking it takes microseconds and runs after
// the capture's step, never inside it. While it builds, or when no folder holds a remote, the
// panel says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "app/remote_identifier.h"

class QLabel;
class QTableWidget;
class QToolButton;
class QAction;

namespace vireo {

class Session;

class IdentifyPanel : public QWidget {
    Q_OBJECT
public:
    IdentifyPanel(Session& session, QWidget* parent = nullptr);
    ~IdentifyPanel() override;

    RemoteIdentifier& Identifier() { return identifier_; }
    // A capture was placed: the panel asks the index once the step is over (only the newest of
    // captures that arrive together is asked).
    void CaptureArrived();
    // The identify folders of the settings, given to the index (rebuilt when they changed).
    void UseSettingsFolders();
    void ApplyTexts();

    // Imports the candidate of a table row (-1: the selected one, else the first): into the
    // favourites, or as capture files (one a button) into `folder`. Returns the message shown.
    QString Import(int row, bool toFavourites, const QString& folder = {});

    QTableWidget* Table() const { return table_; }
    QLabel* Status() const { return status_; }
    QToolButton* ImportButton() const { return importButton_; }
    QToolButton* FoldersButton() const { return foldersButton_; }

signals:
    // "remote folders…": the user wants the list of identify folders.
    void FoldersRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refresh();  // the newest capture against the index, into the table and the status line
    void ImportAsFiles();

    Session& session_;
    RemoteIdentifier identifier_;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    QToolButton* importButton_ = nullptr;
    QToolButton* foldersButton_ = nullptr;
    QAction* toFavourites_ = nullptr;
    QAction* toFiles_ = nullptr;
    std::vector<RemoteMatch> shown_;  // the table's rows
    uint64_t seen_ = ~uint64_t(0);  // the road's placement count asked last
    bool pending_ = false;
};

}  // namespace vireo
