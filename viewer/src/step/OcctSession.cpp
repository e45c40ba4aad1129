#include "step/OcctSession.h"

#include <IGESCAFControl_Reader.hxx>
#include <IGESControl_Controller.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>

#include <mutex>

namespace step {

namespace {

std::once_flag prepared;
std::mutex documents;

}  // namespace

std::mutex& translatorLock() {
  static std::mutex lock;
  return lock;
}

void prepareOcct() {
  std::call_once(prepared, [] {
    Message::DefaultMessenger()->ChangePrinters().Clear();
    STEPCAFControl_Controller::Init();
    IGESControl_Controller::Init();
    XCAFApp_Application::GetApplication();
    // A reader of each kind, so that the lazily built translator tables
    // exist before readers run side by side.
    { STEPCAFControl_Reader reader; }
    { IGESCAFControl_Reader reader; }
  });
}

XdeDocument::XdeDocument() {
  prepareOcct();
  std::lock_guard<std::mutex> lock(documents);
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", Document);
}

XdeDocument::~XdeDocument() {
  std::lock_guard<std::mutex> lock(documents);
  try {
    if (!Document.IsNull() && Document->IsOpened()) XCAFApp_Application::GetApplication()->Close(Document);
  } catch (...) {
    // A document that cannot be closed is only memory not given back.
  }
}

}  // namespace step
