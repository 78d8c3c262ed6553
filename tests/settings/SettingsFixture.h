#pragma once
// A data folder, scripted dialogs and modal scripts for the settings screens,
// with helpers that type and click as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/DataModel.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "platform/BankDatabase.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace settingstest {

using test::Click;
using test::Find;

class SettingsFixture : public ::testing::Test {
 protected:
  SettingsFixture() : dir_(m_) {
    platform::SetBankDatabasePath((dir_.Drive() / "db2.sqlite").string());
  }
  ~SettingsFixture() override { platform::SetBankDatabasePath({}); }

  // A department master with these departments (their folders created).
  void MakeDepartments(std::initializer_list<const char*> names) {
    core::DataModel seed;
    int id = 1;
    for (const char* n : names) {
      core::DepartmentRecord d;
      d.DeptName = n;
      d.DeptId = id++;
      seed.Departments.push_back(d);
      dir_.MakeDeptFolder(n);
    }
    ASSERT_EQ(core::SaveDepartments(dir_.DataRoot() / "rozive.dat", seed), core::FileResult::Ok);
  }

  static void Type(QWidget& form, const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(form, name);
    ASSERT_TRUE(e);
    e->selectAll();
    e->del();
    e->insert(text);
  }
  static void SetText(QWidget& form, const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(form, name);
    ASSERT_TRUE(e);
    e->setText(text);
  }
  static QString Text(QWidget& form, const char* name) {
    auto* e = Find<QLineEdit>(form, name);
    return e ? e->text() : QString();
  }
  static QStringList Items(QWidget& form, const char* name) {
    QStringList out;
    if (auto* l = form.findChild<QListWidget*>(name))
      for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    else if (auto* c = form.findChild<QComboBox*>(name))
      for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    else
      ADD_FAILURE() << "no list named " << name;
    return out;
  }
  static void ClickRow(QWidget& form, int row, const char* name = "List1") {
    auto* l = Find<QListWidget>(form, name);
    ASSERT_TRUE(l);
    QListWidgetItem* item = l->item(row);
    ASSERT_TRUE(item);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
  }
  // Picks entry `index` of a combo as a user would (its activated signal).
  static void Pick(QWidget& form, const char* name, int index) {
    auto* c = Find<QComboBox>(form, name);
    ASSERT_TRUE(c);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  // A click on the spinner's upper or lower arrow, where it is drawn.
  static void StepUp(QWidget& form, const char* name) { test::ClickArrow(form, name, true); }
  static void StepDown(QWidget& form, const char* name) { test::ClickArrow(form, name, false); }
  bool Exists(const std::filesystem::path& relative) const {
    return std::filesystem::exists(dir_.DataRoot() / relative);
  }

  core::DataModel m_;
  test::TempDataDir dir_;
};

}  // namespace settingstest
