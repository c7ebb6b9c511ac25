export type { Item } from '../data/records';
