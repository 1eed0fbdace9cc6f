import type { CommandArgs, CommandName, CommandResult } from './commandTable';
import {
  FALLBACK_ON_FAILURE,
  FALLBACK_OUTSIDE_SHELL,
  fallbackValue,
} from './fallbacks';
import { NOT_IN_DESKTOP_SHELL, failureMessage, findHost, logSwallowed } from './host';

/**
 * Sends one command to the core and applies the command's failure policy:
 * either a fallback value or a rejection carrying the core's message.
 */
export function invokeCommand<C extends CommandName>(
  command: C,
  args: CommandArgs<C>,
): Promise<CommandResult<C>> {
  return send(command, args, true);
}

/**
 * As `invokeCommand`, but a failure in the desktop shell always rejects with
 * the core's message: for callers to whom a fallback value would say
 * something untrue (a key read as absent when the keyring is locked).
 */
export function invokeCommandWithoutFallback<C extends CommandName>(
  command: C,
  args: CommandArgs<C>,
): Promise<CommandResult<C>> {
  return send(command, args, false);
}

async function send<C extends CommandName>(
  command: C,
  args: CommandArgs<C>,
  mayFallBack: boolean,
): Promise<CommandResult<C>> {
  const host = findHost();
  if (!host) return outsideShell(command);
  try {
    return (await host.invoke(command, args)) as CommandResult<C>;
  } catch (failure) {
    const kind = mayFallBack ? FALLBACK_ON_FAILURE[command] : undefined;
    if (kind === undefined) throw asError(failure);
    logSwallowed(command, failure);
    return fallbackValue(kind, failureMessage(failure)) as CommandResult<C>;
  }
}

function asError(failure: unknown): Error {
  return failure instanceof Error ? failure : new Error(failureMessage(failure));
}

function outsideShell<C extends CommandName>(command: C): CommandResult<C> {
  const kind = FALLBACK_OUTSIDE_SHELL[command] ?? FALLBACK_ON_FAILURE[command];
  if (kind === undefined) throw new Error(NOT_IN_DESKTOP_SHELL);
  return fallbackValue(kind, NOT_IN_DESKTOP_SHELL) as CommandResult<C>;
}
