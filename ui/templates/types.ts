// The visual template's shapes are those of its stored record (data/records).
export type * from '../data/records/documentTemplate';
