export type { Settings } from '../data/records';

/** The tabs of the settings page, in their order. */
export type SettingsTab = 'company' | 'contact' | 'billing' | 'communications' | 'system';

/** The tabs that are a form with the save button. */
export type FormTab = Exclude<SettingsTab, 'system'>;
