// The building blocks the settings tabs share: panels, rows and their controls.
export { ErrorLine, Panel, SettingRow } from './Panel';
export { SwitchRow } from './SwitchRow';
export { SelectField, type SelectOption } from './SelectField';
export { Button } from './Button';
export { ConfirmDialog } from './ConfirmDialog';
import './panels.css';
