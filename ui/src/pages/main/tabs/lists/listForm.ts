/** Which form a list tab shows: none, the add form below the list, or the edit form in place of one row. */
export type ListForm = { kind: 'closed' } | { kind: 'adding' } | { kind: 'editing'; id: string };

export const CLOSED: ListForm = { kind: 'closed' };
export const ADDING: ListForm = { kind: 'adding' };

export function editing(id: string): ListForm {
  return { kind: 'editing', id };
}

/** An edit form whose item has gone (removed in another window or in the file) is closed. */
export function formFor(form: ListForm, ids: readonly string[]): ListForm {
  return form.kind === 'editing' && !ids.includes(form.id) ? CLOSED : form;
}
