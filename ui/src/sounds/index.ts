export { playCue, type CueKind } from './playCue';
