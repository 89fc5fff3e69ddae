#pragma once
// The page check's command.

class CommandRegistry;
class TMainForm;

void registerCheckCommands(CommandRegistry& registry, TMainForm& mainForm);
