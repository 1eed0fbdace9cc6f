import bidi from './bidi.module.css';

/** The class of an icon that points along the reading order, so that it faces the other way in right-to-left windows. */
export const MIRROR_IN_RTL: string = bidi.mirrorInRtl;
