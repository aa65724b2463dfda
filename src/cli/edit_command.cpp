/*
 * Implements edit, which runs the picture editor without a window. An edit script read from
 * standard input drives a PictureDocument and a PictureEditor, optionally starting from a drawing
 * file. The drawing, selection, undo position and messages are then printed as JSON, and the
 * drawing can be saved with -o. ScriptedHost stands in for the window, giving fixed answers to
 * dialogs and collecting what the document reports.
 */
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/edit_script.hpp"
#include "cli/json_writer.hpp"
#include "core/settings_file.hpp"
#include "drawing/editor_settings.hpp"
#include "drawing/picture_document.hpp"
#include "drawing/picture_editor.hpp"

namespace ravix::cli {
namespace {

constexpr const char* kUsage = "edit [FILE.ddr] [-o OUT.ddr]";

// The window without its dialogs: questions are answered No, file dialogs are
// cancelled except for the one that opens FILE; the message line is recorded.
class ScriptedHost final : public PictureEditHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  DialogAnswer AskQuestion(const std::string&) override { return DialogAnswer::kNo; }
  // exchange hands the file out once. The Open that RunEdit triggers receives FILE, and every
  // later file dialog is cancelled.
  std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest&) override {
    return std::exchange(fileToOpen, std::nullopt);
  }
  void CanvasChanged() override {}
  // Only the latest error is kept. RunEdit uses it as the failure text when saving fails.
  void ShowError(const std::string& text) override { lastError = text; }
  void OpenTextWindow() override {}

  std::vector<std::string> messages;
  std::optional<std::filesystem::path> fileToOpen;
  std::string lastError;
};

void PrintResult(CliContext& context, const PictureDocument& document,
                 const std::vector<std::string>& messages) {
  JsonWriter json(context.out);
  json.BeginObject().TextField("type", "edit").Key("objects").Drawing(document.drawing());
  json.Key("selection").BeginArray();
  for (const PointRef& ref : document.selection().entries()) {
    json.BeginArray()
        .Int(static_cast<std::int64_t>(ref.object))
        .Int(static_cast<std::int64_t>(ref.point))
        .EndArray();
  }
  json.EndArray().IntField("undoIndex", document.undoHistory().undoIndex());
  json.Key("messages").BeginArray();
  for (const std::string& message : messages)
    json.Text(message);
  json.EndArray().EndObject();
  json.Finish();
}

}  // namespace

int RunEdit(CliContext& context, Arguments& args) {
  const std::optional<std::string> output = args.TakeOption("-o");
  const auto positionals = args.Positionals();
  // A recorded problem is also refused here, and its text is preferred over the count message.
  if (!positionals || positionals->size() > 1 || !args.problem().empty())
    return UsageError(context, args.problem().empty() ? "one FILE at most" : args.problem(),
                      kUsage);

  // All of standard input is read and parsed first, so a script error exits before any settings or
  // file are read.
  const std::string input((std::istreambuf_iterator<char>(std::cin)),
                          std::istreambuf_iterator<char>());
  const EditScript script = ParseEditScript(input);
  // An errorLine of 0 means the whole script parsed, and the line number given otherwise is put in
  // the message.
  if (script.errorLine != 0) {
    return UsageError(context, "line " + std::to_string(script.errorLine) + ": " + script.error,
                      kUsage);
  }

  SettingsFile settings;
  (void)settings.LoadSettings(context.workspace.SettingsPath());  // missing: initial values
  ScriptedHost host;
  PictureDocument document(host, ReadEditorSettings(settings),
                           context.workspace.Folder(kDrawingFolder));
  PictureEditor editor(document);
  if (!positionals->empty()) {
    const std::filesystem::path file = positionals->front();
    if (const auto problem = FileProblem(file))
      return Fail(context, "cannot open " + file.string() + ": " + *problem);
    // Open asks the host for a file, so fileToOpen must be set first for that dialog to return
    // FILE.
    host.fileToOpen = file;
    document.Open();
  }
  // Actions run in script order against the same document and editor, after any file was opened.
  for (const EditAction& action : script.actions)
    action(document, editor);

  // The result is printed before saving, so the JSON appears even when the save then fails.
  PrintResult(context, document, host.messages);
  // SaveTo reports failure through the host, so lastError holds the reason Fail prints.
  if (output && !document.SaveTo(*output))
    return Fail(context, host.lastError);
  return kExitOk;
}

}  // namespace ravix::cli
