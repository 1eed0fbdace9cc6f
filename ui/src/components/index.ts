// The one kit every page builds from, on Radix primitives and lucide icons.
// Each piece styles only itself (CSS Modules); the layout mirrors in
// right-to-left windows through logical sides, and texts keep their own
// reading order (bidi.module.css).
export { MIRROR_IN_RTL } from './bidi';
export { Badge } from './Badge';
export { Button, IconButton, buttonClass, type ButtonVariant } from './Button';
export { ConfirmDialog } from './ConfirmDialog';
export { EmptyState } from './EmptyState';
export { ErrorLine } from './ErrorLine';
export { KeyCaps } from './KeyCaps';
export { Field, FieldLabel, FieldNote, TextArea, TextInput } from './Field';
export { Panel, PanelText, SettingRow } from './Panel';
export { Select, type SelectOption } from './Select';
export { Switch, SwitchRow } from './Switch';
export { TabIntro, TabPage, TabTitle } from './TabPage';
